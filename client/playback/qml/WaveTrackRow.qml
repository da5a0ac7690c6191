import QtQuick
import Zefo.Foundation

// A row of the wave page's list: cover, title and artist; the current track is marked.
Pressable {
    id: row
    property string title: ""
    property string artist: ""
    property string coverUrl: ""
    property bool current: false

    height: 3.5 * Theme.rem
    label: title + " — " + artist
    Accessible.role: Accessible.ListItem
    Accessible.selectable: true
    Accessible.selected: current

    Rectangle {
        id: back
        anchors.fill: parent
        radius: 10
        color: row.current ? Theme.selected : row.hovered ? Theme.hover : "transparent"
    }
    FocusRing { target: back; shown: row.activeFocus }

    Rectangle {
        id: cover
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        width: 2.5 * Theme.rem
        height: width
        radius: 6
        color: Theme.surfaceRaised
        clip: true
        Image {
            anchors.fill: parent
            source: row.coverUrl
            asynchronous: true
            fillMode: Image.PreserveAspectCrop
            sourceSize { width: 2 * cover.width; height: 2 * cover.height }
        }
    }
    Column {
        anchors { left: cover.right; leftMargin: 12; right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
        spacing: 2
        Text {
            textFormat: Text.PlainText
            width: parent.width
            text: row.title
            elide: Text.ElideRight
            color: row.current ? Theme.accent : Theme.text
            font { family: Theme.fontFamily; pixelSize: Theme.fontMd; weight: Theme.medium }
        }
        Text {
            textFormat: Text.PlainText
            width: parent.width
            text: row.artist
            elide: Text.ElideRight
            color: Theme.textMuted
            font { family: Theme.fontFamily; pixelSize: Theme.fontSm }
        }
    }
}
