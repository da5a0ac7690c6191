pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation
import Zefo.Playback

// What the playback side places over the signed-in shell: the player bar and, above
// everything, the full-screen player. `shell` receives the dock's height as
// `playerBarHeight`; `bottomInset` keeps the bar above the shell's bottom navigation.
Item {
    id: layer
    property var shell: null
    property real bottomInset: 0

    PlayerBar {
        id: bar
        objectName: "playerBar"
        anchors.fill: parent
        z: Theme.zPlayer
        shell: layer.shell
        bottomInset: layer.bottomInset
    }
    FullScreenPlayer {
        objectName: "fullScreenPlayer"
        anchors.fill: parent
        z: Theme.zOverlay
    }
}
