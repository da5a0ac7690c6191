pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window
import Zefo.Foundation

// The window labelled "main": no native decorations, so the client draws its title bar and
// this window draws the resize edges.
Window {
    id: window
    objectName: "main"
    title: "ZEFO"
    width: 1100
    height: 700
    minimumWidth: 960
    minimumHeight: 640
    visible: true
    flags: Qt.Window | Qt.FramelessWindowHint
    color: "#0c0c12"

    ClientRoot {
        anchors.fill: parent
    }

    ResizeEdges {
        anchors.fill: parent
        visible: window.visibility !== Window.Maximized && window.visibility !== Window.FullScreen
    }
}
