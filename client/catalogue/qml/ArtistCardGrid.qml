pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation
import Zefo.Catalogue

// A grid of artist cards: avatar, name, and the artist's page.
TileGrid {
    id: grid
    property list<cardEntry> cards

    Repeater {
        model: grid.cards
        ArtistCard {
            required property cardEntry modelData
            name: modelData.title
            avatarUrl: modelData.coverUrl
            link: modelData.link
        }
    }
}
