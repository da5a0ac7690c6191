pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation
import Zefo.Catalogue

// What the search screen shows before a query: the recent queries, then YouTube Music's
// trending tracks, popular artists and new releases, each only when it has something, and
// the sign-in hint when signed out.
Column {
    id: discover
    objectName: "searchDiscover"
    spacing: Theme.space6
    // Chosen recent queries go back into the field.
    signal recentChosen(string query)

    Column {
        objectName: "recentSearches"
        width: parent.width
        spacing: Theme.space2
        visible: Search.recent.length > 0
        Accessible.role: Accessible.Grouping
        Accessible.name: (I18n.locale, I18n.t("pages.search.recent"))

        Item {
            width: parent.width
            implicitHeight: Math.max(recentHeading.implicitHeight, clearRecent.implicitHeight)
            SectionHeading {
                id: recentHeading
                anchors { left: parent.left; right: clearRecent.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
                text: (I18n.locale, I18n.t("pages.search.recent"))
            }
            Button {
                id: clearRecent
                objectName: "clearRecent"
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                text: (I18n.locale, I18n.t("pages.search.clear_recent"))
                variant: "ghost"
                size: "sm"
                onClicked: Search.clearRecent()
            }
        }
        Repeater {
            model: Search.recent
            Item {
                id: entry
                required property string modelData
                width: discover.width
                height: 2.5 * Theme.rem
                Pressable {
                    id: recentQuery
                    anchors { left: parent.left; right: remove.left; rightMargin: 8; top: parent.top; bottom: parent.bottom }
                    label: entry.modelData
                    onActivated: discover.recentChosen(entry.modelData)
                    Rectangle { anchors.fill: parent; radius: 10; color: recentQuery.hovered ? Theme.hover : "transparent" }
                    FocusRing { target: recentQuery; shown: recentQuery.activeFocus }
                    Icon {
                        id: clock
                        x: 10
                        anchors.verticalCenter: parent.verticalCenter
                        name: "search"
                        size: 16
                        color: Theme.textMuted
                    }
                    PlainText {
                        anchors { left: clock.right; leftMargin: 10; right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
                        text: entry.modelData
                        elide: Text.ElideRight
                        color: Theme.text
                        font.pixelSize: Theme.fontMd
                        Accessible.ignored: true
                    }
                }
                IconButton {
                    id: remove
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    icon: "close"
                    size: "sm"
                    label: (I18n.locale, I18n.t("pages.search.remove_recent"))
                    onClicked: Search.removeRecent(entry.modelData)
                }
            }
        }
    }

    Column {
        objectName: "trending"
        width: parent.width
        spacing: Theme.space3
        visible: Search.trending.count > 0 || Search.trendingPending
        SectionHeading { text: (I18n.locale, I18n.t("pages.search.trending")) }
        TrackList {
            width: parent.width
            visible: Search.trending.count > 0
            tracks: Search.trending
            showLike: Search.signedIn
            interactive: false
            Accessible.name: (I18n.locale, I18n.t("pages.search.trending"))
        }
        SkeletonTrackRows {
            width: parent.width
            count: 5
            visible: Search.trending.count === 0
        }
    }

    Column {
        objectName: "popularArtists"
        width: parent.width
        spacing: Theme.space3
        visible: Search.popularArtists.count > 0
        SectionHeading { text: (I18n.locale, I18n.t("pages.search.popular_artists")) }
        TileGrid {
            width: parent.width
            Repeater {
                model: Search.popularArtists
                ArtistCard {
                    required property var model
                    name: model.title
                    avatarUrl: model.coverUrl
                    link: model.link
                }
            }
        }
    }

    Column {
        objectName: "newReleases"
        width: parent.width
        spacing: Theme.space3
        visible: Search.newReleases.count > 0
        SectionHeading { text: (I18n.locale, I18n.t("pages.search.new_releases")) }
        TileGrid {
            width: parent.width
            Repeater {
                model: Search.newReleases
                AlbumTile {
                    required property var model
                    title: model.title
                    subtitle: model.subtitle
                    coverUrl: model.coverUrl
                    link: model.link
                }
            }
        }
    }

    PlainText {
        width: parent.width
        visible: !Search.signedIn
        text: (I18n.locale, I18n.t("pages.search.sign_in_for_ytmusic"))
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        color: Theme.textMuted
        font.pixelSize: Theme.fontSm
    }
}
