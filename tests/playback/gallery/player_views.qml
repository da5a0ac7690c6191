import QtQuick
import Zefo.Foundation
import Zefo.Playback

// The player's layer over a stand-in page, for screenshots.
Window {
    id: window
    width: 1200
    height: 720
    visible: true
    color: Theme.background

    Item {
        id: shell
        objectName: "shell"
        anchors.fill: parent
        readonly property real defaultPlayerBarHeight: 4.5 * Theme.rem
        property real playerBarHeight: defaultPlayerBarHeight

        // A page behind the player, so that its edges show.
        Column {
            x: Theme.gutter
            y: Theme.gutter
            spacing: Theme.space3
            Text { text: "Library"; color: Theme.text; font { family: Theme.fontFamily; pixelSize: 40; weight: Theme.strong } }
            Repeater {
                model: 12
                Rectangle { width: window.width - 2 * Theme.gutter; height: 40; radius: 8; color: Theme.surface }
            }
        }
        PlayerLayer {
            objectName: "layer"
            anchors.fill: parent
            shell: shell
        }
    }
}
