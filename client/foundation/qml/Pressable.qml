pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// A card or row that acts as a button: the button role, in the tab order unless disabled
// (then announced as disabled), and activated by a click or by Enter or Space pressed on
// the element itself, not on a child.
Item {
    id: pressable
    property string label: ""
    readonly property bool hovered: area.containsMouse
    readonly property bool pressed: area.pressed
    signal activated()

    activeFocusOnTab: enabled
    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.focusable: enabled
    Accessible.onPressAction: if (enabled) activated()

    Keys.onPressed: (event) => {
        const own = pressable.Window.activeFocusItem === pressable
        if (own && (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space)) {
            event.accepted = true
            pressable.activated()
        }
    }

    MouseArea {
        id: area
        anchors.fill: parent
        z: -1
        hoverEnabled: true
        enabled: pressable.enabled
        cursorShape: Qt.PointingHandCursor
        onClicked: pressable.activated()
    }
}
