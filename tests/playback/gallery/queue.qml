import QtQuick
import QtQuick.Window
import Zefo.Foundation
import Zefo.Playback

// The queue panel in a popover-like card above a stand-in bar, for screenshots.
Window {
    id: window
    width: 520
    height: 560
    visible: true
    color: Theme.background
    property alias panel: panel

    Rectangle {
        id: card
        x: 60
        y: 40
        width: panel.width + 2 * Theme.space3
        height: panel.height + 2 * Theme.space3
        radius: 16
        color: Theme.panel
        border.color: Theme.border
        QueuePanel {
            id: panel
            x: Theme.space3
            y: Theme.space3
            width: implicitWidth
            height: implicitHeight
        }
    }
    Rectangle {
        x: 12
        y: card.y + card.height + 16
        width: window.width - 24
        height: 4.5 * Theme.rem
        radius: 14
        color: Theme.surface
    }
}
