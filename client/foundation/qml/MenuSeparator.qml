import QtQuick
import Zefo.Foundation

// The thin line between groups of menu items.
Item {
    width: parent ? parent.width : 0
    height: 9
    Accessible.role: Accessible.Separator
    Rectangle {
        anchors { left: parent.left; right: parent.right; leftMargin: 8; rightMargin: 8; verticalCenter: parent.verticalCenter }
        height: 1
        color: Theme.border
    }
}
