pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation
import Zefo.Catalogue

// The result groups under the filter, the failure or "Nothing found", placeholder rows while
// a first search runs, and the sign-in hint when signed out. A press anywhere here (or Enter
// or Space on a control here) keeps the query among the recent ones before the control acts.
Column {
    id: results
    objectName: "searchResults"
    spacing: Theme.space6

    OutsidePress {
        item: results
        active: results.visible
        onPressedInside: Search.commit()
    }

    EmptyState {
        anchors.horizontalCenter: parent.horizontalCenter
        visible: Search.error !== ""
        title: Search.error
    }
    EmptyState {
        objectName: "nothingFound"
        anchors.horizontalCenter: parent.horizontalCenter
        visible: Search.nothingFound
        icon: "search"
        title: (I18n.locale, I18n.t("pages.search.nothing_found"))
    }
    SkeletonTrackRows {
        width: parent.width
        count: 5
        visible: Search.showsPlaceholders
    }

    SearchGroup {
        objectName: "trackGroup"
        width: parent.width
        visible: Search.showsTracks
        title: (I18n.locale, I18n.t("pages.search.filters.tracks"))
        TrackList {
            width: parent.width
            tracks: Search.tracks
            showLike: Search.signedIn
            interactive: false
            Accessible.name: (I18n.locale, I18n.t("pages.search.filters.tracks"))
        }
    }
    SearchGroup {
        objectName: "artistGroup"
        width: parent.width
        visible: Search.showsArtists
        title: (I18n.locale, I18n.t("pages.search.filters.artists"))
        SearchEntryRows { entries: Search.artists; round: true }
    }
    SearchGroup {
        objectName: "albumGroup"
        width: parent.width
        visible: Search.showsAlbums
        title: (I18n.locale, I18n.t("pages.search.filters.albums"))
        SearchEntryRows { entries: Search.albums }
    }
    SearchGroup {
        objectName: "playlistGroup"
        width: parent.width
        visible: Search.showsPlaylists
        title: (I18n.locale, I18n.t("pages.search.filters.playlists"))
        SearchEntryRows { entries: Search.playlists; hasCover: false }
    }
    SearchGroup {
        objectName: "userGroup"
        width: parent.width
        visible: Search.showsUsers
        title: (I18n.locale, I18n.t("pages.search.filters.users"))
        SearchEntryRows { entries: Search.users; round: true }
    }

    PlainText {
        width: parent.width
        visible: Search.hasResults && !Search.signedIn
        text: (I18n.locale, I18n.t("pages.search.sign_in_for_ytmusic"))
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        color: Theme.textMuted
        font.pixelSize: Theme.fontSm
    }
}
