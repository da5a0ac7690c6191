pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// The performers of a track on one line, each a link to their page, joined by ", " and cut
// at the right edge. Until it is `linked` the line is the names as one text that looks as
// the links do at rest: a long list makes links only for the rows that are engaged.
// `followed()` tells that a link routed. With `marquee` a line too long for its box slides
// left by the hidden width while hovered or while one of its links has focus (at 45 px/s, at
// least 1.5 s), and back when left, as a player's title does; without motion it never slides.
Item {
    id: line
    property list<performerLink> links
    property real pixelSize: Theme.fontSm
    property bool linked: true
    property bool marquee: false
    signal followed()

    readonly property bool showsLinks: linked && links.length > 0
    readonly property real hiddenWidth: marquee ? Math.max(0, Math.ceil(implicitWidth - width)) : 0
    readonly property bool focusInside: {
        for (let item = line.Window.activeFocusItem; item; item = item.parent) {
            if (item === line)
                return true
        }
        return false
    }
    readonly property bool sliding: (hover.hovered || focusInside) && hiddenWidth > 0 && !Theme.reducedMotion
    readonly property int slideDuration: Math.max(1500, hiddenWidth / 45 * 1000)
    // How far the line has slid to the left.
    property real slid: 0

    onSlidingChanged: restart()
    onHiddenWidthChanged: restart()
    function restart() {
        slideOut.stop()
        slideBack.stop()
        if (sliding)
            slideOut.start()
        else if (Theme.reducedMotion || hiddenWidth === 0)
            slid = 0
        else if (slid !== 0)
            slideBack.start()
    }
    HoverHandler { id: hover; enabled: line.marquee }
    NumberAnimation { id: slideOut; target: line; property: "slid"; to: line.hiddenWidth; duration: line.slideDuration }
    NumberAnimation { id: slideBack; target: line; property: "slid"; to: 0; duration: line.slideDuration }

    implicitWidth: showsLinks ? linkRow.implicitWidth : names.implicitWidth
    implicitHeight: Math.max(linkRow.implicitHeight, pixelSize * 1.3)
    clip: true

    PlainText {
        id: names
        x: -line.slid
        width: line.marquee ? implicitWidth : line.width
        visible: !line.showsLinks
        text: line.links.map(link => link.name).join(", ")
        elide: line.marquee ? Text.ElideNone : Text.ElideRight
        color: Theme.textMuted
        font.pixelSize: line.pixelSize
        Accessible.ignored: true
    }
    Row {
        id: linkRow
        x: -line.slid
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
