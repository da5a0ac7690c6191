import QtQuick
import QtQuick.Window

// A progress bar under a title: what any player shows while it plays.
Window {
    width: 1280
    height: 800
    visible: true
    color: "#0c0c12"
    Text {
        anchors.centerIn: parent
        color: "white"
        font.pixelSize: 24
        text: "Playing"
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 4
        color: "#333"
        Rectangle {
            height: parent.height
            width: player.duration > 0 ? parent.width * player.position / player.duration : 0
            color: "white"
        }
    }
}
