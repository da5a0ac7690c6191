import QtQuick
import Zefo.Foundation
import Zefo.Playback

// The big wave button: a play glyph that turns into pause while the wave plays, beside the
// wave's word mark. Marked pressed while the queue is the wave.
Pressable {
    id: button
    readonly property bool playing: Wave.playing

    implicitWidth: content.implicitWidth + 2 * Theme.space7
    implicitHeight: 4.5 * Theme.rem
    label: (I18n.locale, I18n.t(playing ? "actions.pause" : "actions.play"))
    Accessible.checkable: true
    Accessible.checked: Wave.isWave
    onActivated: Wave.press()

    Rectangle {
        id: face
        anchors.fill: parent
        radius: height / 2
        color: Wave.isWave ? Theme.accent : button.hovered ? Theme.accentHover : Qt.rgba(1, 1, 1, 0.1)
        border.width: Wave.isWave ? 0 : 1
        border.color: Theme.border
        scale: button.pressed ? 0.97 : 1
        Behavior on scale { NumberAnimation { duration: Theme.duration(Theme.fast) } }
        Behavior on color { ColorAnimation { duration: Theme.duration(Theme.base) } }
    }
    FocusRing { target: face; shown: button.activeFocus }

    Row {
        id: content
        anchors.centerIn: parent
        spacing: Theme.space3
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            name: button.playing ? "pause" : "play"
            size: 2 * Theme.rem
            color: Wave.isWave ? Theme.accentText : Theme.text
        }
        // The word mark, drawn as text.
        PlainText {
            anchors.verticalCenter: parent.verticalCenter
            text: (I18n.locale, I18n.t("pages.wave.title"))
            color: Wave.isWave ? Theme.accentText : Theme.text
            font { pixelSize: 2 * Theme.rem; weight: Theme.heavy; letterSpacing: -0.5 }
            Accessible.role: Accessible.Graphic
        }
    }
}
