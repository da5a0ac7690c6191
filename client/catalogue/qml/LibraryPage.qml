import QtQuick
import Zefo.Foundation
import Zefo.Catalogue

// The library screen: the overview feed, the tab strip and the chosen tab (liked songs,
// playlists, albums, artists). What is shown comes from `Library` and `Overview`; this view
// draws and forwards input.
Item {
    id: page
    objectName: "libraryPage"
    implicitHeight: column.implicitHeight
    Accessible.role: Accessible.Pane
    Accessible.name: (I18n.locale, I18n.t("pages.library.title"))

    readonly property list<string> tabNames: ["liked", "playlists", "albums", "artists"]
    readonly property list<int> tabValues: [LibraryTab.Liked, LibraryTab.Playlists, LibraryTab.Albums, LibraryTab.Artists]

    Component.onCompleted: Library.open()
    Component.onDestruction: if (Library) Library.close()

    Column {
        id: column
        width: page.width
        spacing: Theme.space6

        // Scrolled out of the page's view, the feed is not drawn at all: its carousels are
        // most of the page's items, and the renderer would visit them in every scrolled frame.
        // Its place is kept; with the tab strip in view it is shown, so Shift+Tab reaches it.
        Item {
            width: column.width
            height: feed.height
            OverviewFeedView {
                id: feed
                width: parent.width
                visible: feedSpan.hiddenAbove < feed.height && feedSpan.hiddenBelow < feed.height
            }
            ViewportSpan {
                id: feedSpan
                item: feed
                lead: 56
            }
        }

        TabStrip {
            objectName: "libraryTabs"
            width: column.width
            indicatorName: "library-tab-indicator"
            label: (I18n.locale, I18n.t("pages.library.title"))
            values: page.tabNames
            labels: (I18n.locale, page.tabNames.map(name => I18n.t("pages.library.tabs." + name)))
            value: page.tabNames[page.tabValues.indexOf(Library.tab)]
            onChosen: value => Library.tab = page.tabValues[page.tabNames.indexOf(value)]
        }

        Loader {
            width: column.width
            sourceComponent: Library.tab === LibraryTab.Liked ? likedTab
                           : Library.tab === LibraryTab.Playlists ? playlistsTab
                           : Library.tab === LibraryTab.Albums ? albumsTab
                           : artistsTab
        }
    }

    Component {
        id: likedTab
        LibraryLikedTab {}
    }

    Component {
        id: playlistsTab
        Column {
            spacing: Theme.space5
            SectionHeading {
                text: (I18n.locale, I18n.t("pages.library.sections.your_playlists"))
            }
            ReleaseCardGrid {
                objectName: "playlistGrid"
                width: parent.width
                createCard: true
                cards: Library.playlists
                onPlayed: index => Library.playPlaylist(index)
            }
            EmptyState {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: Library.playlistsLoaded && Library.playlists.length === 0
                title: (I18n.locale, I18n.t("pages.library.states.no_playlists"))
            }
            LibraryRecommendations {
                width: parent.width
                releases: Library.playlistRecommendations
            }
        }
    }

    Component {
        id: albumsTab
        Column {
            spacing: Theme.space5
            SkeletonTrackRows {
                width: parent.width
                count: 4
                visible: !Library.albumsLoaded
            }
            EmptyState {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: Library.albumsLoaded && Library.albums.length === 0
                title: (I18n.locale, I18n.t("pages.library.states.no_albums"))
            }
            ReleaseCardGrid {
                objectName: "albumGrid"
                width: parent.width
                visible: Library.albums.length > 0
                cards: Library.albums
                onPlayed: index => Library.playAlbum(index)
            }
            LibraryRecommendations {
                width: parent.width
                releases: Library.albumRecommendations
            }
        }
    }

    Component {
        id: artistsTab
        Column {
            spacing: Theme.space5
            SkeletonTrackRows {
                width: parent.width
                count: 4
                visible: !Library.artistsLoaded
            }
            EmptyState {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: Library.artistsLoaded && Library.artists.length === 0
                title: (I18n.locale, I18n.t("pages.library.states.no_artists"))
            }
            ArtistCardGrid {
                objectName: "artistGrid"
                width: parent.width
                visible: Library.artists.length > 0
                cards: Library.artists
            }
            SectionHeading {
                visible: Library.artistRecommendations.length > 0
                text: (I18n.locale, I18n.t("pages.library.sections.recommended"))
            }
            ArtistCardGrid {
                width: parent.width
                visible: Library.artistRecommendations.length > 0
                cards: Library.artistRecommendations
            }
        }
    }
}
