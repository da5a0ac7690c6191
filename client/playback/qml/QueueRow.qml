pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation
import Zefo.Playback

// What one queue row shows: the cover with a play or pause icon over it while `highlighted`,
// the title (in the accent colour for the current row), the artists as links and the
// duration. The panel's list and the drag's ghost both draw rows with it; the pointer is
// handled by the list.
Item {
    id: row
    property string title: ""
    property string coverUrl: ""
    property list<performerLink> artistLinks
    property real duration: 0
    property bool current: false
    property bool playing: false
    property bool highlighted: false
    // The ghost is drawn raised above the list.
    property bool raised: false

    readonly property color background: raised ? Theme.surfaceRaised
                                      : current ? Qt.tint(Theme.panel, Theme.tint(Theme.accent, 0.08))
                                      : highlighted ? Qt.tint(Theme.panel, Theme.hover)
                                      : Theme.panel

    implicitHeight: 3 * Theme.rem

    // The raised copy casts a soft shadow below it.
    Rectangle {
        visible: row.raised
        anchors { fill: parent; topMargin: 6; bottomMargin: -8; leftMargin: 4; rightMargin: 4 }
        radius: 12
        color: Qt.rgba(0, 0, 0, 0.35)
    }
    Rectangle {
        id: back
        anchors.fill: parent
        radius: 8
        color: row.background
        border.width: row.raised ? 1 : 0
        border.color: Theme.border
    }

    CoverImage {
        id: cover
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        width: 2 * Theme.rem
        height: width
        radius: 5
        url: row.coverUrl
        Rectangle {
            anchors.fill: parent
            radius: 5
            color: Qt.rgba(0, 0, 0, 0.45)
            visible: overlay.visible
        }
        Icon {
            id: overlay
            objectName: "overlayIcon"
            anchors.centerIn: parent
            size: 16
            name: row.current && row.playing ? "pause" : "play"
            visible: row.highlighted
        }
    }

    Column {
        anchors { left: cover.right; leftMargin: 10; right: time.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
        spacing: 1
        PlainText {
            width: parent.width
            text: row.title
            elide: Text.ElideRight
            maximumLineCount: 1
            color: row.current ? Theme.accent : Theme.text
            font { pixelSize: Theme.fontSm; weight: Theme.medium }
            Accessible.ignored: true
        }
        PerformerLine {
            width: parent.width
            height: Theme.fontXs * 1.35
            links: row.artistLinks
            pixelSize: Theme.fontXs
        }
    }

    PlainText {
        id: time
        anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
        text: row.duration > 0 ? TimeFormat.formatTime(row.duration) : ""
        color: Theme.textMuted
        font.pixelSize: Theme.fontXs
        Accessible.ignored: true
    }
}
