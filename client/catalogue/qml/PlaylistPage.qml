pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation
import Zefo.Catalogue

// The playlist page: the header, then the numbered tracks, or a message for an empty
// playlist. Everything it shows and does goes through `PlaylistPageObject`.
Item {
    id: page
    objectName: "playlistPage"
    readonly property bool ready: PlaylistPageObject.view === PageView.Ready
    readonly property bool empty: PlaylistPageObject.tracks.count === 0
    implicitHeight: ready ? content.implicitHeight : states.implicitHeight
    Accessible.role: Accessible.Pane
    Accessible.name: ready ? PlaylistPageObject.title : (I18n.locale, I18n.t("pages.playlist.eyebrow"))

    DetailPageStates {
        id: states
        width: page.width
        visible: !page.ready
        view: PlaylistPageObject.view
        placeholderRows: 8
    }
    Column {
        id: content
        width: page.width
        visible: page.ready
        spacing: Theme.space7

        PageHeader {
            width: parent.width
            coverUrl: PlaylistPageObject.coverUrl
            eyebrow: (I18n.locale, I18n.t("pages.playlist.eyebrow"))
            title: PlaylistPageObject.title
            description: PlaylistPageObject.description
            canPlay: PlaylistPageObject.canPlay
            onPlay: PlaylistPageObject.playAll()
        }
        TrackList {
            objectName: "playlistTracks"
            width: parent.width
            height: contentHeight
            visible: !page.empty
            interactive: false
            numbered: true
            tracks: PlaylistPageObject.tracks
            Accessible.name: PlaylistPageObject.title
        }
        EmptyState {
            objectName: "playlistEmpty"
            visible: page.empty
            anchors.horizontalCenter: parent.horizontalCenter
            icon: "playlist"
            title: (I18n.locale, I18n.t("pages.library.states.playlist_empty"))
        }
    }
}
