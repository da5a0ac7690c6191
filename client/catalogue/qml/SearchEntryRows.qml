pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation
import Zefo.Catalogue

// Artists, albums, playlists or users of a search as compact rows, built for the part of the
// page in view (and a row beyond it).
ListView {
    id: rows
    property EntryListModel entries: null
    property bool round: false
    property bool hasCover: true
    width: parent ? parent.width : 0
    implicitHeight: contentHeight
    interactive: false
    cacheBuffer: 0
    spacing: 2
    Accessible.role: Accessible.List

    model: entries
    displayMarginBeginning: -span.hiddenAbove
    displayMarginEnd: -span.hiddenBelow
    ViewportSpan {
        id: span
        item: rows
        lead: 56
    }
    // Reused rows keep Tab going down the list.
    PositionTabOrder { container: rows.contentItem }

    delegate: ListRow {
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
