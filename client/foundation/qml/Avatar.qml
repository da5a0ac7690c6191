pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// A circular avatar: the image at `url` (resolved against the service) until it fails, then
// the placeholder with the name's initial on the name's colour until `url` changes.
Item {
    id: avatar
    property string url: ""
    property string name: ""
    property real size: 32
    // The colour around the circle, which rounds the image's corners off.
    property color surround: Theme.background
    // The picture itself is rounded (by the cover provider, off the GUI thread) instead of the
    // ring, where the avatar sits over more than one colour (across a banner's edge).
    property bool masked: false

    property bool failed: false
    onUrlChanged: failed = false
    readonly property bool showsImage: url !== "" && !failed

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    Rectangle {
        id: placeholder
        anchors.fill: parent
        radius: width / 2
        visible: !avatar.showsImage || image.status !== Image.Ready
        color: AvatarStyle.background(avatar.name)
        PlainText {
            anchors.centerIn: parent
            text: AvatarStyle.initial(avatar.name)
            color: AvatarStyle.foreground(avatar.name)
            font.weight: Theme.semibold
            font.pixelSize: Math.round(avatar.size * 0.42)
            Accessible.ignored: true
        }
        Accessible.ignored: true
    }

    Image {
        id: image
        anchors.fill: parent
        visible: avatar.showsImage && status === Image.Ready
        source: !avatar.showsImage ? ""
              // Half the decoded side (sourceSize): a circle.
              : avatar.masked ? "image://cover/" + Math.round(avatar.size) + "/"
                                + encodeURIComponent(Media.resolve(avatar.url))
              : Media.resolve(avatar.url)
        sourceSize: Qt.size(avatar.size * 2, avatar.size * 2)
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        onStatusChanged: if (status === Image.Error) avatar.failed = true
        Accessible.role: Accessible.Graphic
        Accessible.name: ""
    }
    // Rounds the image: a ring in the surrounding colour is cheaper than a mask effect. The
    // ring covers only the square's corners (clipped to it), so nothing around is painted over.
    Item {
        anchors.fill: parent
        clip: true
        visible: image.visible && !avatar.masked
        Rectangle {
            readonly property real ring: Math.ceil(avatar.size * 0.25)
            anchors.centerIn: parent
            width: parent.width + 2 * ring - 2
            height: width
            radius: width / 2
            color: "transparent"
            border.width: ring
            border.color: avatar.surround
            Accessible.ignored: true
        }
    }
}
