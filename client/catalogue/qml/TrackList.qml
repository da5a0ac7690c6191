pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation
import Zefo.Catalogue

// The rows of a TrackListModel, created only for what is in view. A row is current when its
// id is the player's current track; starting a row plays the list from it (playable tracks
// only). With `showLike` each row carries the like button of the likes store.
ListView {
    id: list
    property bool numbered: false
    property bool showLike: false
    property bool likeDisabled: false

    implicitHeight: contentHeight
    boundsBehavior: Flickable.StopAtBounds
    reuseItems: true
    cacheBuffer: 4 * 56
    spacing: 2
    Accessible.role: Accessible.List

    delegate: TrackRow {
        id: entry
        required property int index
        required property string trackId
        required fields
        required liked
        width: ListView.view ? ListView.view.width : 0
        position: list.numbered ? index : -1
        current: trackId !== "" && trackId === TrackActions.currentId
        playing: TrackActions.isPlaying
        showLike: list.showLike
        likeDisabled: list.likeDisabled
        onStart: TrackActions.start(list.model, entry.index)
        onLikeToggled: TrackActions.toggleLike(entry.fields.track)
    }
}
