pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// A scroll viewport with its own thin thumb in place of the system scroll bar: put the
// Flickable (or ListView) inside and name it as `flickable`. The thumb shows while the
// pointer is over the area and for a moment after each scroll, widens while hovered or
// dragged, and drags the content. Wheel turns that the flickable leaves (at its ends) stop
// here: the page behind never scrolls.
Item {
    id: area
    required property Flickable flickable
    // The flickable's scroll top from its first pixel (ListView may move its origin).
    readonly property real scrollTop: flickable ? flickable.contentY - flickable.originY : 0
    readonly property real contentHeight: flickable ? flickable.contentHeight : 0
    readonly property real visibleHeight: flickable ? flickable.height : 0
    readonly property bool thumbShown: ScrollAreaMath.thumbShown(contentHeight, visibleHeight)
    readonly property real thumbLength: ScrollAreaMath.thumbLength(contentHeight, visibleHeight)
    readonly property real thumbOffset: ScrollAreaMath.thumbOffset(contentHeight, visibleHeight, scrollTop)
    readonly property bool thumbVisible: thumbShown && (hover.hovered || recentScroll.active || thumbArea.pressed)
    readonly property alias thumb: thumb

    clip: true

    // Under the flickable: takes the wheel turns it does not use.
    MouseArea {
        anchors.fill: parent
        z: -1
        acceptedButtons: Qt.NoButton
        onWheel: (wheel) => { wheel.accepted = true }
    }

    HoverHandler { id: hover }

    ScrollSettle {
        id: recentScroll
        flickable: area.flickable
        interval: ScrollAreaMath.showAfterScrollMs
    }

    Rectangle {
        id: thumb
        objectName: "scrollThumb"
        readonly property bool wide: thumbArea.containsMouse || thumbArea.pressed
        z: 10
        visible: area.thumbShown
        opacity: area.thumbVisible ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: Theme.duration(Theme.fast) } }
        width: wide ? 8 : 4
        Behavior on width { NumberAnimation { duration: Theme.duration(Theme.fast) } }
        x: area.width - width - 2
        y: ScrollAreaMath.inset + area.thumbOffset
        height: area.thumbLength
        radius: width / 2
        color: thumbArea.pressed ? Qt.rgba(1, 1, 1, 0.5) : wide ? Qt.rgba(1, 1, 1, 0.38) : Qt.rgba(1, 1, 1, 0.26)
        Accessible.ignored: true

        MouseArea {
            id: thumbArea
            // A little wider than the thin thumb, so it is easy to catch.
            anchors { fill: parent; leftMargin: -6; rightMargin: -2 }
            hoverEnabled: true
            preventStealing: true
            property real pressY: 0
            property real pressTop: 0
            onPressed: (mouse) => {
                pressY = mapToItem(area, mouse.x, mouse.y).y
                pressTop = area.scrollTop
            }
            onPositionChanged: (mouse) => {
                if (!pressed)
                    return
                const distance = mapToItem(area, mouse.x, mouse.y).y - pressY
                area.flickable.contentY = area.flickable.originY
                    + ScrollAreaMath.draggedTop(pressTop, distance, area.contentHeight, area.visibleHeight)
            }
        }
    }
}
