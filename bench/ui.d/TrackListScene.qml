import QtQuick
import Zefo.Foundation
import Zefo.Catalogue

// The liked tracks as the library shows them: numbered rows with covers and like buttons.
Window {
    id: window
    required property TrackListModel tracks
    width: 1200
    height: 800
    visible: true
    color: Theme.background

    TrackList {
        objectName: "trackList"
        anchors.fill: parent
        tracks: window.tracks
        numbered: true
        showLike: true
    }
}
