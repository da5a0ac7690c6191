import QtQuick
import Zefo.Foundation
import Zefo.Playback

// The player bar of the main window: the classic bar for the classic style and in windows
// at most 799 px wide, else the dock of the chosen style; nothing without a current track.
// Lay it over the whole window area.
Item {
    id: playerBar
    property var shell: null
    property real bottomInset: 0
    readonly property int kind: PlayerViewRules.chooseBar(PlayerViews.style, width, Player.hasTrack)
    readonly property Item shown: classic.item ?? dock.item

    Loader {
        id: classic
        objectName: "classicLoader"
        anchors.fill: parent
        active: playerBar.kind === PlayerBarKind.Classic
        sourceComponent: ClassicPlayerBar { bottomInset: playerBar.bottomInset }
    }
    Loader {
        id: dock
        objectName: "dockLoader"
        anchors.fill: parent
        active: playerBar.kind === PlayerBarKind.Dock
        sourceComponent: PlayerDock {
            style: PlayerViews.style
            shell: playerBar.shell
            bottomInset: playerBar.bottomInset
        }
    }
}
