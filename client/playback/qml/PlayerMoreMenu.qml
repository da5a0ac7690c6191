import QtQuick
import Zefo.Foundation
import Zefo.Playback

// The actions for the current track, as menu entries: "Queue" (the pill dock only, switching
// the popover to the queue), "Go to artist", "Go to album", "Lyrics" and "Copy title", which
// shows "Copied" for 800 ms before the menu closes. `closeRequested()` asks the owner to
// close the popover; `queueRequested()` to show the queue in its place.
Column {
    id: moreMenu
    readonly property bool isDropdownMenu: true // the entries close the menu through close()
    property bool pillDock: false
    property bool copied: false
    readonly property var entries: PlayerViewRules.moreMenuEntries(pillDock, Player.albumAddress !== "")
    signal closeRequested()
    signal queueRequested()

    function close() { closeRequested() }

    width: 14 * Theme.rem
    spacing: 2
    Accessible.role: Accessible.PopupMenu

    Repeater {
        model: moreMenu.entries
        Loader {
            id: entry
            required property string modelData
            width: moreMenu.width
            sourceComponent: modelData === "separator" ? separatorComponent : entryComponent
            Component {
                id: separatorComponent
                MenuSeparator {}
            }
            Component {
                id: entryComponent
                MenuItem {
                    objectName: entry.modelData + "Entry"
                    text: I18n.locale, entry.modelData === "queue" ? I18n.t("player.queue")
                        : entry.modelData === "artist" ? I18n.t("player.go_to_artist")
                        : entry.modelData === "album" ? I18n.t("player.go_to_album")
                        : entry.modelData === "lyrics" ? I18n.t("player.show_lyrics")
                        : moreMenu.copied ? I18n.t("player.copied") : I18n.t("player.copy_title")
                    icon: entry.modelData === "queue" ? "playlist"
                        : entry.modelData === "artist" ? "user"
                        : entry.modelData === "album" ? "disc"
                        : entry.modelData === "lyrics" ? "lyrics" : "copy"
                    keepOpen: entry.modelData === "copy" || entry.modelData === "queue"
                    onTriggered: {
                        switch (entry.modelData) {
                        case "queue": moreMenu.queueRequested(); break
                        case "artist": Navigation.route(Player.artistAddress); break
                        case "album": Navigation.route(Player.albumAddress); break
                        case "lyrics": PlayerViews.showLyrics(); break
                        case "copy":
                            Player.copyTitle()
                            moreMenu.copied = true
                            copiedTimer.restart()
                            break
                        }
                    }
                }
            }
        }
    }
    Timer {
        id: copiedTimer
        interval: 800
        onTriggered: {
            moreMenu.copied = false
            moreMenu.closeRequested()
        }
    }
}
