pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// A text button: variant "primary", "secondary" (default), "ghost" or "danger"; size "sm",
// "md" (default) or "lg"; `block` fills the width; an optional leading `icon`.
Item {
    id: button
    property string text: ""
    property string variant: "secondary"
    property string size: "md"
    property bool block: false
    property string icon: ""
    property string accessibleName: text
    signal clicked()

    readonly property bool hovered: area.containsMouse
    readonly property bool down: area.pressed
    readonly property real controlHeight: size === "sm" ? Theme.heightSm
                                        : size === "lg" ? Theme.heightLg : Theme.heightMd
    readonly property real iconSize: size === "sm" ? 16 : size === "lg" ? 20 : 18
    readonly property color textColor: variant === "primary" ? Theme.accentText
                                     : variant === "ghost" ? (hovered ? Theme.text : Theme.textMuted)
                                     : variant === "danger" ? Theme.error : Theme.accent

    implicitHeight: controlHeight
    implicitWidth: block ? (parent ? parent.width : 0)
                         : row.implicitWidth + (size === "sm" ? 28 : 36)
    width: block && parent ? parent.width : implicitWidth
    opacity: enabled ? 1 : 0.5
    activeFocusOnTab: enabled

    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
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
        radius: height / 2
        color: button.variant === "primary"
               ? (button.down ? Theme.accentPressed : button.hovered ? Theme.accent
                                                                     : Theme.tint(Theme.accent, 0.8))
               : button.variant === "secondary"
                 ? Theme.tint(Theme.accent, button.down ? 0.28 : button.hovered ? 0.24 : 0.2)
                 : button.variant === "ghost" && (button.hovered || button.down) ? Theme.hover
                 : "transparent"
        border.width: button.variant === "danger" ? 1 : 0
        border.color: Theme.tint(Theme.error, button.hovered ? 0.9 : 0.6)
        Behavior on color { ColorAnimation { duration: Theme.duration(Theme.fast) } }
    }
    FocusRing { target: face; shown: button.activeFocus }

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 8
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            visible: button.icon !== ""
            name: button.icon
            size: button.iconSize
            color: button.textColor
        }
        PlainText {
            anchors.verticalCenter: parent.verticalCenter
            text: button.text
            color: button.textColor
            font.pixelSize: button.size === "sm" ? Theme.fontSm : Theme.fontMd
            font.weight: Theme.semibold
            Accessible.ignored: true
        }
    }

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: button.clicked()
    }
}
