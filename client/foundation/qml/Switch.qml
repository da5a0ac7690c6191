pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// An on/off switch, 2.75 × 1.5 rem; on is the accent with the knob 1.25 rem to the right.
Item {
    id: control
    property bool checked: false
    property string label: ""
    signal toggled(bool checked)

    implicitWidth: 2.75 * Theme.rem
    implicitHeight: 1.5 * Theme.rem
    opacity: enabled ? 1 : 0.5
    activeFocusOnTab: enabled

    function flip() {
        if (enabled)
            toggled(!checked)
    }

    Accessible.role: Accessible.CheckBox
    Accessible.name: label
    Accessible.checkable: true
    Accessible.checked: checked
    Accessible.focusable: true
    Accessible.onToggleAction: flip()
    Accessible.onPressAction: flip()
    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            event.accepted = true
            control.flip()
        }
    }

    Rectangle {
        id: track
        anchors.fill: parent
        radius: height / 2
        color: control.checked ? Theme.accent : Qt.rgba(1, 1, 1, 0.16)
        Behavior on color { ColorAnimation { duration: Theme.duration(Theme.base) } }
    }
    FocusRing { target: track; shown: control.activeFocus }
    Rectangle {
        width: parent.height - 6
        height: width
        radius: width / 2
        y: 3
        x: control.checked ? 3 + 1.25 * Theme.rem : 3
        color: control.checked ? Theme.accentText : Theme.text
        Behavior on x { NumberAnimation { duration: Theme.duration(Theme.base); easing.type: Easing.BezierSpline; easing.bezierCurve: Theme.easeOut } }
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: control.flip()
    }
}
