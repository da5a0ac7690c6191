pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation
import Zefo.Playback

// The current track's artist names, each a link to its artist page, joined by ", " and cut
// at the right edge.
Item {
    id: links
    property real pixelSize: Theme.fontSm
    property color color: Theme.textMuted
    property color fadeColor: Theme.background
    signal followed()

    implicitWidth: row.implicitWidth
    implicitHeight: Math.max(row.implicitHeight, pixelSize * 1.3)
    clip: true

    Row {
        id: row
        Repeater {
            model: Player.artistLinks
            Row {
                id: performer
                required property var modelData
                required property int index
                PlayerLink {
                    text: performer.modelData.name
                    address: performer.modelData.address
                    pixelSize: links.pixelSize
                    color: links.color
                    fadeColor: links.fadeColor
                    onFollowed: links.followed()
                }
                PlainText {
                    visible: performer.index < Player.artistLinks.length - 1
                    text: ", "
                    color: links.color
                    font.pixelSize: links.pixelSize
                    Accessible.ignored: true
                }
            }
        }
    }
}
