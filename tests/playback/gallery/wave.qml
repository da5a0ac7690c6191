import QtQuick
import Zefo.Foundation
import Zefo.Playback

// The wave page as the main layout holds it, for screenshots.
Window {
    width: 900
    height: 1100
    visible: true
    color: Theme.background

    Flickable {
        anchors.fill: parent
        contentHeight: page.implicitHeight + 2 * Theme.space7
        WavePage {
            id: page
            x: Theme.space7
            y: Theme.space7
            width: parent.width - 2 * Theme.space7
        }
    }
}
