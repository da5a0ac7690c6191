// The list's footer is instantiated by ListView outside this file's context, which a bound
// component may not be: the ids below are reached through ordinary scoping.
import QtQuick
import Zefo.Foundation
import Zefo.Playback

// What the player will play next, from the `Queue` singleton: the current row, the upcoming
// ones and, with repeat "all", those after the wrap. A row plays when activated; upcoming
// rows are reordered by dragging them (a long press or a short move); in the wave a last row
// says more tracks are on their way, and scrolling near the end asks for them.
Item {
    id: panel
    readonly property alias list: list
    readonly property alias scrollArea: scrollArea
    readonly property alias drag: drag
    readonly property alias ghost: ghost
    readonly property real rowHeight: 3 * Theme.rem
    readonly property real rowGap: 2

    implicitWidth: 22 * Theme.rem
    implicitHeight: heading.height + Theme.space2 + scrollArea.height

    Accessible.role: Accessible.Pane
    Accessible.name: I18n.locale, I18n.t("player.queue")

    PlainText {
        id: heading
        x: Theme.space2
        text: I18n.locale, I18n.t("player.queue")
        color: Theme.text
        font { pixelSize: Theme.fontMd; weight: Theme.semibold }
        Accessible.role: Accessible.Heading
    }

    QueueDrag {
        id: drag
        rows: Queue.rows
        rowHeight: panel.rowHeight
        rowStep: panel.rowHeight + panel.rowGap
        viewportWidth: list.width
        viewportHeight: list.height
        contentHeight: list.contentHeight
        contentY: list.contentY - list.originY
        onScrollRequested: (top) => { list.contentY = list.originY + top }
        onDropped: (from, to) => Queue.moveRow(from, to)
    }
    // Closing the panel mid-drag lets go of Escape and the timers; nothing moves.
    Component.onDestruction: drag.abort()

    ScrollArea {
        id: scrollArea
        y: heading.height + Theme.space2
        width: parent.width
        height: Math.min(20 * Theme.rem, list.contentHeight)
        flickable: list

        ListView {
            id: list
            objectName: "queueList"
            anchors.fill: parent
            model: Queue.rows
            spacing: panel.rowGap
            boundsBehavior: Flickable.StopAtBounds
            // Rows added under the reader keep what is shown in place.
            reuseItems: false
            Accessible.role: Accessible.List
            Accessible.name: I18n.locale, I18n.t("player.queue")
            onContentYChanged: Queue.scrolled(contentHeight, contentY - originY, height)

            delegate: Item {
                id: slot
                required property int index
                required property string title
                required property string coverUrl
                required property list<performerLink> artistLinks
                required property real duration
                required property bool current
                required property bool movable

                readonly property bool held: drag.active && index === drag.startIndex
                width: list.width
                height: panel.rowHeight
                activeFocusOnTab: true
                Accessible.role: Accessible.Button
                Accessible.name: title + (artistLinks.length > 0 ? ", " + artistLinks.map(a => a.name).join(", ") : "")
                Accessible.focusable: true
                Accessible.onPressAction: Queue.activate(index)
                Keys.onPressed: (event) => {
                    if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
                        event.accepted = true
                        Queue.activate(slot.index)
                    }
                }

                // The row's place stays empty while its ghost is out.
                opacity: held ? 0 : 1
                transform: Translate {
                    y: {
                        drag.startIndex; drag.targetIndex
                        return drag.active ? drag.shift(slot.index) : 0
                    }
                    Behavior on y { NumberAnimation { duration: Theme.duration(180); easing.type: Easing.BezierSpline; easing.bezierCurve: Theme.easeOut } }
                }

                HoverHandler { id: hover }
                QueueRow {
                    id: face
                    anchors.fill: parent
                    title: slot.title
                    coverUrl: slot.coverUrl
                    artistLinks: slot.artistLinks
                    duration: slot.duration
                    current: slot.current
                    playing: Queue.playing
                    highlighted: !drag.active && (hover.hovered || slot.activeFocus)
                }
                FocusRing { target: face; shown: slot.activeFocus }
            }

            // In the wave: more tracks are on their way.
            footer: Item {
                width: list.width
                height: loadingText.visible ? panel.rowHeight : 0
                PlainText {
                    id: loadingText
                    objectName: "waveLoading"
                    anchors.centerIn: parent
                    visible: Queue.isWave && Queue.waveLoading
                    text: I18n.locale, I18n.t("player.wave_loading")
                    color: Theme.textMuted
                    font.pixelSize: Theme.fontSm
                    // A status line: read out politely when it appears.
                    Accessible.role: Accessible.StatusBar
                    SequentialAnimation on opacity {
                        running: loadingText.visible && Theme.loopsRun
                        loops: Animation.Infinite
                        onStopped: loadingText.opacity = 1
                        NumberAnimation { from: 1; to: 0.45; duration: 800; easing.type: Easing.InOutSine }
                        NumberAnimation { from: 0.45; to: 1; duration: 800; easing.type: Easing.InOutSine }
                    }
                }
            }

            // The pointer over the rows, beneath them so that artist links keep their clicks.
            MouseArea {
                id: pointer
                objectName: "queuePointer"
                parent: list.contentItem
                y: list.originY
                z: -1
                width: list.width
                height: Math.max(list.contentHeight, list.height)
                hoverEnabled: true
                cursorShape: drag.dragging ? Qt.ClosedHandCursor : Qt.PointingHandCursor
                preventStealing: drag.pending || drag.dragging
                property int pressedRow: -1

                function inView(mouse: var): point { return mapToItem(list, mouse.x, mouse.y) }

                onPressed: (mouse) => {
                    const at = mapToItem(list.contentItem, mouse.x, mouse.y)
                    pressedRow = list.indexAt(at.x, at.y)
                    const item = list.itemAtIndex(pressedRow)
                    if (item)
                        drag.listTop = item.y - list.originY - pressedRow * drag.rowStep
                    const v = inView(mouse)
                    drag.press(pressedRow, v.x, v.y, mouse.button === Qt.LeftButton && !touch.active)
                }
                onPositionChanged: (mouse) => {
                    if (pressed) {
                        const v = inView(mouse)
                        drag.move(v.x, v.y)
                    }
                }
                onReleased: (mouse) => {
                    const v = inView(mouse)
                    drag.release(v.x, v.y)
                }
                onCanceled: drag.cancel()
                onClicked: {
                    // The click that ends a drag plays nothing.
                    if (!drag.dragHappened)
                        Queue.activate(pressedRow)
                }
                // Touch scrolls and taps, it never drags.
                PointHandler { id: touch; acceptedDevices: PointerDevice.TouchScreen }
            }
        }
    }

    // The dragged row's floating copy, drawn above everything in the window.
    Item {
        id: ghostLayer
        parent: panel.Window.contentItem ?? panel
        anchors.fill: parent
        z: 1000
        visible: drag.active

        // The ghost's goal in this layer's coordinates.
        readonly property point goal: {
            drag.ghostX; drag.ghostY; panel.x; panel.y
            return list.mapToItem(ghostLayer, drag.ghostX, drag.ghostY)
        }
        SpringValue { id: gx; target: ghostLayer.goal.x; stiffness: 900; damping: 52; mass: 0.6; instant: Theme.reducedMotion }
        SpringValue { id: gy; target: ghostLayer.goal.y; stiffness: 900; damping: 52; mass: 0.6; instant: Theme.reducedMotion }
        SpringValue { id: grow; target: drag.dragging ? 1.04 : 1; stiffness: 520; damping: 26; instant: Theme.reducedMotion }
        SpringValue { id: lean; target: drag.dragging ? drag.tilt(gx.velocity) : 0; stiffness: 320; damping: 11; mass: 0.6; instant: Theme.reducedMotion }
        // Landing: back to full size in the 200 ms before the order changes.
        property real landingScale: 1
        NumberAnimation { id: shrink; target: ghostLayer; property: "landingScale"; to: 1; duration: Theme.duration(200); easing.type: Easing.OutCubic }

        Connections {
            target: drag
            function onStateChanged() {
                if (drag.dragging) {
                    const row = Queue.rows.get(drag.startIndex)
                    ghost.title = row.title ?? ""
                    ghost.coverUrl = row.coverUrl ?? ""
                    ghost.artistLinks = row.artistLinks ?? []
                    ghost.duration = row.duration ?? 0
                    ghost.current = row.current ?? false
                    gx.jump(ghostLayer.goal.x)
                    gy.jump(ghostLayer.goal.y)
                    grow.jump(1)
                    lean.jump(0)
                    shrink.stop()
                } else if (drag.settling) {
                    shrink.from = grow.value
                    shrink.restart()
                }
            }
        }

        QueueRow {
            id: ghost
            objectName: "queueGhost"
            x: gx.value
            y: gy.value
            width: list.width
            height: panel.rowHeight
            raised: true
            playing: Queue.playing
            scale: drag.dragging ? grow.value : ghostLayer.landingScale
            rotation: lean.value
            Accessible.ignored: true
        }
    }
}
