import QtQuick
import Zefo.Foundation
import Zefo.Playback

// The lyrics panel as the full-screen player would hold it, for screenshots.
Window {
    width: 560
    height: 680
    visible: true
    color: Theme.background

    LyricsPanel {
        anchors.fill: parent
        anchors.margins: Theme.space6
    }
}
