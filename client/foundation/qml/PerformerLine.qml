pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// The performers of a track on one line, each a link to their page, joined by ", " and cut
// at the right edge. Until it is `linked` the line is the names as one text that looks as
// the links do at rest: a long list makes links only for the rows that are engaged.
// `followed()` tells that a link routed.
Item {
    id: line
    property list<performerLink> links
    property real pixelSize: Theme.fontSm
    property bool linked: true
    signal followed()

    readonly property bool showsLinks: linked && links.length > 0

    implicitWidth: showsLinks ? linkRow.implicitWidth : names.implicitWidth
    implicitHeight: Math.max(linkRow.implicitHeight, pixelSize * 1.3)
    clip: true

    PlainText {
        id: names
        width: line.width
        visible: !line.showsLinks
        text: line.links.map(link => link.name).join(", ")
        elide: Text.ElideRight
        color: Theme.textMuted
        font.pixelSize: line.pixelSize
        Accessible.ignored: true
    }
    Row {
        id: linkRow
        Repeater {
            model: line.linked ? line.links : []
            Row {
                id: performer
                required property performerLink modelData
                required property int index
                LinkButton {
                    text: performer.modelData.name
                    address: performer.modelData.address
                    font.pixelSize: line.pixelSize
                    onFollowed: line.followed()
                }
                PlainText {
                    visible: performer.index < line.links.length - 1
                    text: ", "
                    color: Theme.textMuted
                    font.pixelSize: line.pixelSize
                    Accessible.ignored: true
                }
            }
        }
    }
}
