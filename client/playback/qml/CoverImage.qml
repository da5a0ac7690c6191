pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// The image at `url` through the shared cover cache; with no URL or a failed load an empty
// placeholder of the same size. A new URL tries again. Corners are rounded by a ring in the
// surrounding colour, which is cheaper than a mask and works on every renderer.
Item {
    id: cover
    property string url: ""
    property real radius: 6
    property bool round: false
    property string alternativeText: ""
    property color surround: Theme.background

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
        // Decoded at the pixels the cover covers on its screen: drawn without scaling, which
        // on the software renderer is far cheaper than a smooth downscale every frame.
        readonly property real pixelRatio: Math.max(1, cover.Screen.devicePixelRatio)
        sourceSize: Qt.size(Math.ceil(cover.width * pixelRatio), Math.ceil(cover.height * pixelRatio))
        source: cover.url !== "" && cover.width > 0 ? "image://cover/" + encodeURIComponent(cover.url) : ""
        visible: cover.loaded
    }
    // Kept inside the cover's box: the ring must not paint over neighbours.
    Item {
        anchors.fill: parent
        clip: true
        visible: cover.loaded && cover.cornerRadius > 0
        Rectangle {
            // Thick enough to fill a corner outside the rounding: (√2 − 1) × radius.
            readonly property real ring: Math.ceil(cover.cornerRadius * 0.42) + 1
            anchors.centerIn: parent
            width: parent.width + 2 * ring - 1
            height: parent.height + 2 * ring - 1
            radius: cover.cornerRadius + ring
            color: "transparent"
            border.width: ring
            border.color: cover.surround
        }
    }
}
