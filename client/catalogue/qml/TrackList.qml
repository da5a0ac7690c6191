pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation
import Zefo.Catalogue

// The rows of `tracks`, created only for what is in view; each takes its fields, its liked
// and current flags from the model, and a press starts the list by the model's rule. With
// `showLike` each row carries the like button of the likes store.
ListView {
    id: trackList
    property TrackListModel tracks: null
    property bool numbered: false
    property bool showLike: false
    property bool likeDisabled: false
    // True while the list moves and for a moment after. A still pointer over a moving list
    // hovers a new row in every frame; making each one's links and buttons only to drop them
    // a frame later would cost more than the frame, so rows engage on hover once it settles.
    readonly property bool scrolling: scrollSettle.active
    readonly property bool layeredRows: GraphicsInfo.api === GraphicsInfo.Software

    model: tracks
    implicitHeight: contentHeight
    // Inside a page that scrolls as a whole the list is as tall as its rows: only the rows in
    // the page's view are built, and one more on each side, so that Tab always has a next row
    // to go to (the page then scrolls it into view).
    displayMarginBeginning: -span.hiddenAbove
    displayMarginEnd: -span.hiddenBelow
    ViewportSpan {
        id: span
        item: trackList
        lead: 56
    }
    // Reused rows keep Tab going down the list.
    PositionTabOrder { container: trackList.contentItem }
    boundsBehavior: Flickable.StopAtBounds
    reuseItems: true
    // Rows built ahead of the view would each hold a layer on the software renderer.
    cacheBuffer: layeredRows ? 0 : 4 * 56
    spacing: 2
    Accessible.role: Accessible.List

    ScrollSettle {
        id: scrollSettle
        flickable: trackList
        interval: 150
    }

    delegate: TrackRow {
        id: entry
        // On the software renderer every text and icon of every row is a node it sorts into
        // dirty regions and repaints in each scrolled frame; a row at rest is drawn once into
        // a picture that then only moves (and is redrawn when the row is reused). Not while
        // engaged: its menu and focus ring reach beyond the row. Not while the row waits in
        // the list's pool of rows to reuse: a list scrolled out of the page's view stops laying
        // out, and its pooled rows would hold their pictures for good.
        layer.enabled: trackList.layeredRows && !entry.showActions && !entry.pooled
        // A pooled row is only hidden from drawing by the list; Tab and assistive technology
        // would still find it, under the title it had.
        property bool pooled: false
        visible: !pooled
        ListView.onPooled: pooled = true
        ListView.onReused: pooled = false
        width: ListView.view ? ListView.view.width : 0
        list: trackList.tracks
        position: trackList.numbered ? index : -1
        playing: TrackActions.isPlaying
        showLike: trackList.showLike
        hoverEngages: !trackList.scrolling
        likeDisabled: trackList.likeDisabled
    }
}
