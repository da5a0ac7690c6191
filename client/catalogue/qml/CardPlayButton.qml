pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// The round play button of a card: the accent disc with the play icon (the pause form with
// `playing`), label and tooltip "Play" / "Pause". It takes its own presses, so the card
// under it is not activated.
Rectangle {
    id: button
    property bool playing: false
    property real side: 2 * Theme.rem
    signal clicked()

    readonly property string label: (I18n.locale, playing ? I18n.t("actions.pause") : I18n.t("actions.play"))
    width: side
    height: side
    radius: side / 2
    color: area.pressed ? Theme.accentPressed : area.containsMouse ? Theme.accentHover : Theme.accent
    activeFocusOnTab: visible && enabled
    opacity: enabled ? 1 : 0.5
    Tooltip.text: label
    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.focusable: true
    Accessible.onPressAction: if (enabled) button.clicked()
    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            event.accepted = true
            if (button.enabled)
                button.clicked()
        }
    }

    Icon {
        anchors.centerIn: parent
        name: button.playing ? "pause" : "play"
        size: button.side * 0.45
        color: Theme.accentText
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: button.clicked()
    }
    FocusRing { target: button; shown: button.activeFocus }
}
