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
    signal closeRequested()
    signal queueRequested()

    function close() { closeRequested() }

    width: 14 * Theme.rem
    spacing: 2
    Accessible.role: Accessible.PopupMenu

    Repeater {
        // MoreMenuEntry values.
        model: PlayerViewRules.moreMenuEntries(moreMenu.pillDock, Player.albumAddress !== "")
        Loader {
            id: entry
            required property int modelData
            width: moreMenu.width
            sourceComponent: modelData === MoreMenuEntry.Separator ? separatorComponent : entryComponent
            Component {
                id: separatorComponent
                MenuSeparator {}
            }
            Component {
                id: entryComponent
                MenuItem {
                    objectName: entry.modelData === MoreMenuEntry.Queue ? "queueEntry"
                        : entry.modelData === MoreMenuEntry.Artist ? "artistEntry"
                        : entry.modelData === MoreMenuEntry.Album ? "albumEntry"
                        : entry.modelData === MoreMenuEntry.Lyrics ? "lyricsEntry" : "copyEntry"
                    text: I18n.locale, entry.modelData === MoreMenuEntry.Queue ? I18n.t("player.queue")
                        : entry.modelData === MoreMenuEntry.Artist ? I18n.t("player.go_to_artist")
                        : entry.modelData === MoreMenuEntry.Album ? I18n.t("player.go_to_album")
                        : entry.modelData === MoreMenuEntry.Lyrics ? I18n.t("player.show_lyrics")
                        : moreMenu.copied ? I18n.t("player.copied") : I18n.t("player.copy_title")
                    icon: entry.modelData === MoreMenuEntry.Queue ? "playlist"
                        : entry.modelData === MoreMenuEntry.Artist ? "user"
                        : entry.modelData === MoreMenuEntry.Album ? "disc"
                        : entry.modelData === MoreMenuEntry.Lyrics ? "lyrics" : "copy"
                    keepOpen: entry.modelData === MoreMenuEntry.Copy || entry.modelData === MoreMenuEntry.Queue
                    onTriggered: {
                        switch (entry.modelData) {
                        case MoreMenuEntry.Queue: moreMenu.queueRequested(); break
                        case MoreMenuEntry.Artist: Navigation.route(Player.artistAddress); break
                        case MoreMenuEntry.Album: Navigation.route(Player.albumAddress); break
                        case MoreMenuEntry.Lyrics: PlayerViews.showLyrics(); break
                        case MoreMenuEntry.Copy:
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
