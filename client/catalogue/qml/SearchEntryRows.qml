pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation
import Zefo.Catalogue

// Artists, albums, playlists or users of a search as compact rows.
Column {
    id: rows
    property EntryListModel entries: null
    property bool round: false
    property bool hasCover: true
    width: parent ? parent.width : 0
    spacing: 2
    Accessible.role: Accessible.List

    Repeater {
        model: rows.entries
        ListRow {
            required property var model
            title: model.title
            subtitle: model.subtitle
            coverUrl: model.coverUrl
            link: model.link
            width: rows.width
            round: rows.round
            hasCover: rows.hasCover
        }
    }
}
