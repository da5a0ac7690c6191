pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// A pill of mutually exclusive choices with a selection "lens" that springs between items,
// stretches with its speed and can be dragged. Items: parallel `values`, `labels` and
// optional `icons`. `chosen(value)` reports a choice; the owner sets `value`.
Item {
    id: bar
    property list<string> values
    property list<string> labels
    property list<string> icons
    property string value: ""
    property string label: ""
    property string size: "md"
    signal chosen(string value)

    readonly property real inset: size === "md" ? 4 : 6
    readonly property real itemHeight: size === "tab" ? 3.5 * Theme.rem : 2.25 * Theme.rem
    readonly property real gap: size === "sm" ? 8 : size === "tab" ? 2 : 0
    readonly property int selectedIndex: values.indexOf(value)
    readonly property int focusIndex: selectedIndex >= 0 ? selectedIndex : 0

    // Measured item geometry (x and width in bar coordinates), refreshed on layout changes.
    property list<real> itemX
    property list<real> itemW
    property list<real> itemCentres
    readonly property bool measured: itemW.length === values.length && values.length > 0

    implicitHeight: itemHeight + 2 * inset
    implicitWidth: size === "tab" ? 20 * Theme.rem : items.implicitWidth + 2 * inset

    Accessible.role: Accessible.PageTabList
    Accessible.name: label

    // The label as given; the smaller sizes only draw it in lower case.
    function labelName(i: int): string {
        return i < labels.length ? labels[i] : values[i]
    }
    function labelText(i: int): string {
        const text = labelName(i)
        return size === "md" ? text : text.toLowerCase()
    }

    function measure() {
        const xs = [], ws = [], cs = []
        for (let i = 0; i < repeater.count; ++i) {
            const item = repeater.itemAt(i)
            if (!item)
                return
            xs.push(items.x + item.x)
            ws.push(item.width)
            cs.push(items.x + item.x + item.width / 2)
        }
        itemX = xs
        itemW = ws
        itemCentres = cs
        placeLens()
    }

    // Lens state.
    property bool lensPlaced: false
    property bool dragging: false
    property bool held: false
    property real grab: 0
    property real pressX: 0
    property bool pressInLens: false

    function placeLens() {
        if (dragging || !measured)
            return
        const i = selectedIndex
        if (i < 0) {
            lensPlaced = false
            return
        }
        if (!lensPlaced) {
            lensX.jump(itemX[i])
            lensW.jump(itemW[i])
            lensPlaced = true
            return
        }
        lensX.target = itemX[i]
        lensW.target = itemW[i]
    }

    onSelectedIndexChanged: placeLens()
    onWidthChanged: Qt.callLater(measure)
    onValuesChanged: Qt.callLater(measure)
    onLabelsChanged: Qt.callLater(measure)
    Component.onCompleted: Qt.callLater(measure)

    SpringValue { id: lensX; stiffness: bar.dragging ? 1100 : 420; damping: bar.dragging ? 64 : 32; mass: bar.dragging ? 0.6 : 1; instant: Theme.reducedMotion }
    SpringValue { id: lensW; stiffness: 380; damping: 36; instant: Theme.reducedMotion }
    SpringValue { id: stretch; target: SegmentedMath.stretchFactor(lensX.velocity); stiffness: 260; damping: 30; instant: Theme.reducedMotion }
    SpringValue { id: grow; target: bar.held ? 1.08 : 1; stiffness: 500; damping: 28; instant: Theme.reducedMotion }
    SpringValue { id: hoverX; stiffness: 520; damping: 42; mass: 0.8; instant: Theme.reducedMotion }
    SpringValue { id: hoverW; stiffness: 520; damping: 42; mass: 0.8; instant: Theme.reducedMotion }
    property int hoverIndex: -1
    property bool hoverShown: false

    function hoverAt(x: real) {
        let index = -1
        for (let i = 0; i < itemX.length; ++i)
            if (x >= itemX[i] && x < itemX[i] + itemW[i])
                index = i
        if (index < 0 || index === selectedIndex || dragging) {
            hoverShown = false
            hoverIndex = -1
            return
        }
        if (index === hoverIndex)
            return
        if (!hoverShown) {
            hoverX.jump(itemX[index])
            hoverW.jump(itemW[index])
        } else {
            hoverX.target = itemX[index]
            hoverW.target = itemW[index]
        }
        hoverIndex = index
        hoverShown = true
    }

    function beginDrag() {
        if (!lensPlaced) {
            const i = SegmentedMath.nearestIndex(itemCentres, pressX)
            lensX.jump(itemX[i])
            lensW.jump(itemW[i])
            lensPlaced = true
        }
        grab = pressInLens ? pressX - lensX.value : lensW.value / 2
        dragging = true
        held = true
        hoverShown = false
        hoverIndex = -1
    }

    function dragTo(x: real) {
        const free = SegmentedMath.clampLensLeft(x - grab, inset, width, lensW.value)
        const i = SegmentedMath.nearestIndex(itemCentres, free + lensW.value / 2)
        lensW.target = itemW[i]
        // Kept inside the inset for the width the lens is heading to as well.
        lensX.target = SegmentedMath.clampLensLeft(free, inset, width, Math.max(lensW.value, lensW.target))
    }

    function release(x: real) {
        held = false
        const i = dragging ? SegmentedMath.nearestIndex(itemCentres, lensX.target + lensW.target / 2)
                           : SegmentedMath.nearestIndex(itemCentres, x)
        dragging = false
        placeLens()
        if (i >= 0 && values[i] !== value)
            chosen(values[i])
    }

    // Background.
    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: bar.size === "md" ? Theme.glass : Qt.rgba(1, 1, 1, 0.04)
        border.width: 1
        border.color: Theme.border
    }

    // Hover highlight.
    Rectangle {
        x: hoverX.value
        width: hoverW.value
        y: bar.inset
        height: bar.itemHeight
        radius: height / 2
        color: Qt.rgba(1, 1, 1, 0.08)
        opacity: bar.hoverShown ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: Theme.duration(Theme.fast) } }
    }

    // The lens: its background scales with speed and hold; the copy of the labels inside it
    // shows the label beneath highlighted.
    Item {
        id: lens
        objectName: "lens"
        x: lensX.value
        y: bar.inset
        width: lensW.value
        height: bar.itemHeight
        opacity: bar.lensPlaced ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: Theme.duration(Theme.fast) } }
        transform: Scale {
            origin.x: lens.width / 2
            origin.y: lens.height / 2
            xScale: grow.value * stretch.value
            yScale: grow.value * SegmentedMath.verticalScale(stretch.value)
        }

        Rectangle {
            anchors.fill: parent
            anchors.topMargin: bar.held ? 3 : 1
            anchors.bottomMargin: bar.held ? -3 : -1
            radius: height / 2
            color: Qt.rgba(0, 0, 0, bar.held ? 0.35 : 0.18)
        }
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: bar.held ? Qt.rgba(1, 1, 1, 0.22) : Qt.rgba(1, 1, 1, 0.13)
            border.width: 1
            border.color: Qt.rgba(1, 1, 1, bar.held ? 0.18 : 0.1)
        }
        Item {
            anchors.fill: parent
            clip: true
            Row {
                x: items.x - lens.x
                y: -bar.inset + items.y
                spacing: bar.gap
                Repeater {
                    model: bar.values.length
                    SegmentLabel {
                        required property int index
                        width: repeater.itemAt(index) ? repeater.itemAt(index).width : 0
                        text: bar.labelText(index)
                        icon: index < bar.icons.length ? bar.icons[index] : ""
                        tab: bar.size === "tab"
                        height: bar.itemHeight
                        color: Theme.text
                    }
                }
            }
        }
    }

    Row {
        id: items
        x: bar.inset
        y: bar.inset
        spacing: bar.gap
        Repeater {
            id: repeater
            model: bar.values.length
            Item {
                id: cell
                required property int index
                readonly property bool selected: index === bar.selectedIndex
                width: bar.size === "tab"
                       ? (bar.width - 2 * bar.inset - bar.gap * (bar.values.length - 1)) / bar.values.length
                       : cellLabel.implicitWidth + 32
                height: bar.itemHeight
                onWidthChanged: Qt.callLater(bar.measure)
                // The row places its cells when it polishes, which can come after a width's
                // re-measure: the lens follows the places too.
                onXChanged: Qt.callLater(bar.measure)
                activeFocusOnTab: index === bar.focusIndex

                Accessible.role: Accessible.PageTab
                Accessible.name: bar.labelName(index)
                Accessible.selectable: true
                Accessible.selected: selected
                Accessible.focusable: true
                Accessible.onPressAction: bar.chosen(bar.values[index])
                Keys.onPressed: (event) => {
                    if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
                        event.accepted = true
                        if (bar.values[cell.index] !== bar.value)
                            bar.chosen(bar.values[cell.index])
                    }
                }
                FocusRing { target: cell; shown: cell.activeFocus; radius: cell.height / 2 + 3 }

                SegmentLabel {
                    id: cellLabel
                    anchors.fill: parent
                    text: bar.labelText(cell.index)
                    icon: cell.index < bar.icons.length ? bar.icons[cell.index] : ""
                    tab: bar.size === "tab"
                    color: Theme.textMuted
                    opacity: cell.selected && bar.lensPlaced ? 0 : 1
                }
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        preventStealing: true
        acceptedButtons: Qt.LeftButton
        cursorShape: Qt.PointingHandCursor
        onPressed: (mouse) => {
            bar.pressX = mouse.x
            bar.pressInLens = bar.lensPlaced && mouse.x >= lensX.value && mouse.x <= lensX.value + lensW.value
        }
        onPositionChanged: (mouse) => {
            if (!pressed) {
                bar.hoverAt(mouse.x)
                return
            }
            if (!bar.measured)
                return
            if (!bar.dragging && SegmentedMath.isDrag(bar.pressX, mouse.x))
                bar.beginDrag()
            if (bar.dragging)
                bar.dragTo(mouse.x)
        }
        onReleased: (mouse) => { if (bar.measured) bar.release(mouse.x) }
        onCanceled: { if (bar.measured) bar.release(bar.pressX) }
        onExited: { bar.hoverShown = false; bar.hoverIndex = -1 }
    }
}
