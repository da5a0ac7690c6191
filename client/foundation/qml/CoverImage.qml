pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// The image at `url` through the shared cover cache; with no URL or a failed load an empty
// placeholder of the same size. A new URL tries again. The picture comes decoded at the
// pixels it covers with its corners already rounded off, so it is drawn as it is: no
// scaling, no mask, and nothing that has to know the colour behind it.
Item {
    id: cover
    property string url: ""
    property real radius: 6
    property bool round: false
    property string alternativeText: ""

    readonly property real cornerRadius: round ? width / 2 : radius
    readonly property bool loaded: image.status === Image.Ready

    Accessible.role: Accessible.Graphic
    Accessible.name: alternativeText
    Accessible.ignored: alternativeText === ""

    Rectangle {
        anchors.fill: parent
        radius: cover.cornerRadius
        color: Theme.surfaceRaised
        visible: !cover.loaded
    }
    Image {
        id: image
        anchors.fill: parent
        // The provider holds the bounded cache; the engine's own cache would grow for ever.
        cache: false
        asynchronous: true
        fillMode: Image.PreserveAspectCrop
        readonly property real pixelRatio: Math.max(1, cover.Screen.devicePixelRatio)
        sourceSize: Qt.size(Math.ceil(cover.width * pixelRatio), Math.ceil(cover.height * pixelRatio))
        source: cover.url !== "" && cover.width > 0
                ? "image://cover/" + Math.round(cover.cornerRadius * pixelRatio) + "/"
                  + encodeURIComponent(cover.url)
                : ""
        visible: cover.loaded
    }
}
