pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// The square 3 rem top-bar button with a 20 px icon (or custom content as children). Its
// accessible label is also its tooltip; `active` gives it the selected background.
Item {
    id: button
    property string icon: ""
    property string label: ""
    property string shortcut: ""
    property bool active: false
    default property alias content: custom.data
    signal clicked()

    readonly property bool hovered: area.containsMouse

    implicitWidth: Theme.heightTopBar
    implicitHeight: Theme.heightTopBar
    activeFocusOnTab: true
    Tooltip.text: label
    Tooltip.shortcut: shortcut

    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.focusable: true
    Accessible.checkable: false
    Accessible.onPressAction: button.clicked()
    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            event.accepted = true
            button.clicked()
        }
    }

    Rectangle {
        id: face
        anchors.fill: parent
        radius: 16
        color: button.active ? Theme.selected
             : area.pressed ? Theme.selected
             : button.hovered ? Qt.rgba(1, 1, 1, 0.1) : Theme.glass
        border.width: 1
        border.color: Theme.border
        Behavior on color { ColorAnimation { duration: Theme.duration(Theme.fast) } }
    }
    FocusRing { target: face; shown: button.activeFocus }

    Icon {
        anchors.centerIn: parent
        visible: button.icon !== ""
        name: button.icon
        size: 20
        color: button.active || button.hovered ? Theme.text : Theme.textMuted
    }
    Item {
        id: custom
        anchors.fill: parent
    }

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: button.clicked()
    }
}
