pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation
import Zefo.Catalogue

// A grid of release cards; `played(index)` tells which card's play button was pressed.
// With `createCard` the create-playlist card comes first.
TileGrid {
    id: grid
    property list<cardEntry> cards
    property bool createCard: false
    signal played(int index)

    CreatePlaylistCard {
        visible: grid.createCard
    }

    Repeater {
        model: grid.cards
        ReleaseCard {
            required property int index
            required property cardEntry modelData
            title: modelData.title
            coverUrl: modelData.coverUrl
            link: modelData.link
            artists: modelData.artists
            playable: modelData.playable
            onPlay: grid.played(index)
        }
    }
}
