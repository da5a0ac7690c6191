pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// A button with an icon only. Its label is both its accessible name and its tooltip, with an
// optional shortcut shown as key caps. Sizes "sm", "md", "lg" (icons 16, 20, 24 px unless
// `iconSize` is given). An `animated` one cross-fades to a new icon (opacity and a scale from
// 0.8 over 0.15 s).
Item {
    id: button
    property string icon: ""
    property string label: ""
    property string shortcut: ""
    property string size: "md"
    property real iconSize: size === "sm" ? 16 : size === "lg" ? 24 : 20
    property bool active: false
    property bool highlighted: false
    property bool animated: false
    signal clicked()

    readonly property bool hovered: area.containsMouse
    readonly property real side: size === "sm" ? 2 * Theme.rem : size === "lg" ? Theme.heightLg : Theme.heightSm

    implicitWidth: side
    implicitHeight: side
    opacity: enabled ? 1 : 0.5
    activeFocusOnTab: enabled
    Tooltip.text: label
    Tooltip.shortcut: shortcut

    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.focusable: true
    Accessible.onPressAction: if (enabled) button.clicked()
    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            event.accepted = true
            button.clicked()
        }
    }

    Rectangle {
        id: face
        anchors.fill: parent
        radius: width / 2
        color: area.pressed ? Theme.selected
             : button.active ? Theme.selected
             : button.hovered ? Theme.hover : "transparent"
        Behavior on color { ColorAnimation { duration: Theme.duration(Theme.fast) } }
    }
    FocusRing { target: face; shown: button.activeFocus }

    readonly property color iconColor: button.highlighted ? Theme.accent
                                     : button.active || button.hovered ? Theme.text : Theme.textMuted
    // The icon shown now, and the one that fades out after a change.
    property string shownIcon: icon
    onIconChanged: {
        if (!animated || Theme.reducedMotion || shownIcon === icon) {
            shownIcon = icon
            return
        }
        leaving.name = shownIcon
        shownIcon = icon
        swap.restart()
    }
    Icon {
        id: leaving
        anchors.centerIn: parent
        size: button.iconSize
        color: button.iconColor
        opacity: 0
    }
    Icon {
        id: current
        anchors.centerIn: parent
        name: button.shownIcon
        size: button.iconSize
        color: button.iconColor
    }
    ParallelAnimation {
        id: swap
        NumberAnimation { target: leaving; property: "opacity"; from: 1; to: 0; duration: Theme.fast }
        NumberAnimation { target: leaving; property: "scale"; from: 1; to: 0.8; duration: Theme.fast }
        NumberAnimation { target: current; property: "opacity"; from: 0; to: 1; duration: Theme.fast }
        NumberAnimation { target: current; property: "scale"; from: 0.8; to: 1; duration: Theme.fast; easing.type: Easing.BezierSpline; easing.bezierCurve: Theme.easeOut }
    }

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        // Accepting the click keeps it from the row beneath.
        onClicked: (mouse) => { mouse.accepted = true; button.clicked() }
    }
}
