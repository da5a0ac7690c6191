pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation
import Zefo.Playback

// The player's controls: "Not for me" in the wave (shuffle elsewhere), previous, play/pause,
// next and repeat. `compact` hides shuffle (or "Not for me") and repeat.
Row {
    id: transport
    property bool compact: false
    property string size: "sm"
    property real playSide: 2.75 * Theme.rem
    property real playIconSize: 20

    spacing: Theme.space2

    IconButton {
        objectName: Player.isWave ? "dislikeButton" : "shuffleButton"
        visible: !transport.compact
        anchors.verticalCenter: parent.verticalCenter
        size: transport.size
        icon: Player.isWave ? "dislike" : "shuffle"
        label: I18n.locale, Player.isWave ? I18n.t("player.dislike") : I18n.t("player.shuffle")
        active: !Player.isWave && Player.isShuffled
        onClicked: Player.isWave ? Wave.dislikeCurrent() : Player.toggleShuffle()
    }
    IconButton {
        anchors.verticalCenter: parent.verticalCenter
        size: transport.size
        icon: "backward"
        label: I18n.locale, I18n.t("player.previous")
        shortcut: "Ctrl+←"
        onClicked: Player.previousTrack()
    }
    IconButton {
        objectName: "playButton"
        anchors.verticalCenter: parent.verticalCenter
        width: transport.playSide
        height: transport.playSide
        iconSize: transport.playIconSize
        icon: Player.isPlaying ? "pause" : "play"
        animated: true
        highlighted: true
        label: I18n.locale, Player.isPlaying ? I18n.t("actions.pause") : I18n.t("actions.play")
        shortcut: "Space"
        onClicked: Player.togglePlay()
    }
    IconButton {
        anchors.verticalCenter: parent.verticalCenter
        size: transport.size
        icon: "forward"
        label: I18n.locale, I18n.t("player.next")
        shortcut: "Ctrl+→"
        onClicked: Player.nextTrack()
    }
    IconButton {
        objectName: "repeatButton"
        visible: !transport.compact
        anchors.verticalCenter: parent.verticalCenter
        size: transport.size
        icon: Player.repeatMode === RepeatMode.One ? "repeat-one" : "repeat"
        label: I18n.locale, I18n.t("player.repeat")
        active: Player.repeatMode !== RepeatMode.Off
        onClicked: Player.cycleRepeat()
    }
}
