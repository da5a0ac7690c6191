pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation
import Zefo.Catalogue

// The overview feed at the head of the library: the playlist carousel (featured playlists,
// then the editorial cards) and, when there are any, the new releases.
Column {
    id: feed
    spacing: Theme.space7

    Carousel {
        id: playlistCarousel
        objectName: "playlistCarousel"
        width: feed.width
        title: (I18n.locale, I18n.t("pages.carousel.title"))
        Repeater {
            model: Overview.playlists
            CarouselCard {
                id: playlistCard
                required property int index
                required property cardEntry modelData
                title: modelData.titleKey !== "" ? (I18n.locale, I18n.t(modelData.titleKey)) : modelData.title
                description: modelData.descriptionKey !== "" ? (I18n.locale, I18n.t(modelData.descriptionKey))
                                                             : modelData.description
                link: modelData.link
                playable: modelData.playable
                inView: playlistCarousel.shows(playlistCard.x, playlistCard.width)
                drawn: playlistCarousel.near(playlistCard.x, playlistCard.width)
                onPlay: Overview.playPlaylist(index)
            }
        }
    }

    Carousel {
        id: releaseCarousel
        objectName: "releaseCarousel"
        width: feed.width
        visible: Overview.releases.length > 0
        title: (I18n.locale, I18n.t("pages.carousel.new_releases"))
        Repeater {
            model: Overview.releases
            ReleaseCard {
                id: releaseCard
                required property int index
                required property cardEntry modelData
                width: 13.75 * Theme.rem
                title: modelData.title
                coverUrl: modelData.coverUrl
                link: modelData.link
                artists: modelData.artists
                playable: modelData.playable
                drawn: releaseCarousel.near(releaseCard.x, releaseCard.width)
                onPlay: Overview.playRelease(index)
            }
        }
    }
}
