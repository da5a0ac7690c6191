import QtQuick
import Zefo.Foundation
import Zefo.Playback

// The bars' lyrics button: active while the lyrics and the full-screen player are open.
IconButton {
    objectName: "lyricsButton"
    icon: "lyrics"
    active: PlayerViews.lyricsButtonActive
    label: I18n.locale, I18n.t("player.lyrics")
    onClicked: PlayerViews.pressLyricsButton()
}
