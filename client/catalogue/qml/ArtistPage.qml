pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation
import Zefo.Catalogue

// The artist page: the header with the round avatar and the description, the popular
// tracks, then the albums and the singles as tiles. Everything it shows and does goes
// through `ArtistPageObject`.
Item {
    id: page
    objectName: "artistPage"
    readonly property bool ready: ArtistPageObject.view === PageView.Ready
    implicitHeight: ready ? content.implicitHeight : states.implicitHeight
    Accessible.role: Accessible.Pane
    Accessible.name: ready ? ArtistPageObject.title : (I18n.locale, I18n.t("pages.artist.eyebrow"))

    component Releases: Column {
        id: releases
        property string heading: ""
        property list<releaseTile> tiles
        width: parent ? parent.width : 0
        spacing: Theme.space4
        visible: tiles.length > 0

        SectionHeading { text: releases.heading }
        TileGrid {
            width: parent.width
            Accessible.name: releases.heading
            Repeater {
                model: releases.tiles
                AlbumTile {
                    required property releaseTile modelData
                    title: modelData.title
                    subtitle: modelData.subtitle
                    coverUrl: modelData.coverUrl
                    link: modelData.link
                }
            }
        }
    }

    DetailPageStates {
        id: states
        width: page.width
        visible: !page.ready
        view: ArtistPageObject.view
        roundCover: true
        placeholderRows: 6
    }
    Column {
        id: content
        width: page.width
        visible: page.ready
        spacing: Theme.space7

        PageHeader {
            width: parent.width
            coverUrl: ArtistPageObject.coverUrl
            roundCover: true
            eyebrow: (I18n.locale, I18n.t("pages.artist.eyebrow"))
            title: ArtistPageObject.title
            description: ArtistPageObject.description
            canPlay: ArtistPageObject.canPlay
            onPlay: ArtistPageObject.playAll()
        }
        Column {
            width: parent.width
            spacing: Theme.space4
            visible: ArtistPageObject.tracks.count > 0
            SectionHeading { text: (I18n.locale, I18n.t("pages.artist.top_tracks")) }
            TrackList {
                objectName: "artistTracks"
                width: parent.width
                height: contentHeight
                interactive: false
                numbered: true
                tracks: ArtistPageObject.tracks
                Accessible.name: (I18n.locale, I18n.t("pages.artist.top_tracks"))
            }
        }
        Releases {
            objectName: "artistAlbums"
            heading: (I18n.locale, I18n.t("pages.library.tabs.albums"))
            tiles: ArtistPageObject.albums
        }
        Releases {
            objectName: "artistSingles"
            heading: (I18n.locale, I18n.t("pages.artist.singles"))
            tiles: ArtistPageObject.singles
        }
    }
}
