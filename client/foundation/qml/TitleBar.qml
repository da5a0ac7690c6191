pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// The window frame's top bar, at least 3.5 rem high: its whole surface is the drag region and
// it carries the window controls on the right.
Item {
    id: bar
    implicitHeight: 3.5 * Theme.rem

    DragRegion { anchors.fill: parent }
    WindowControlsPill {
        anchors { right: parent.right; rightMargin: Theme.gutter; verticalCenter: parent.verticalCenter }
    }
}
