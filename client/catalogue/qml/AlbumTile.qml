pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// A square cover with the title and an optional subtitle, one line each. The whole tile
// routes to `link` and dims on hover.
Pressable {
    id: tile
    property string title: ""
    property string subtitle: ""
    property string coverUrl: ""
    property string link: ""

    label: title
    implicitHeight: column.implicitHeight
    opacity: hovered ? 0.8 : 1
    Behavior on opacity { NumberAnimation { duration: Theme.duration(Theme.fast) } }
    onActivated: if (link !== "") Navigation.route(link)

    Column {
        id: column
        width: parent.width
        spacing: 8
        CoverImage {
            width: parent.width
            height: width
            radius: 10
            url: tile.coverUrl
        }
        PlainText {
            width: parent.width
            text: tile.title
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.text
            font { pixelSize: Theme.fontSm; weight: Theme.semibold }
            Accessible.ignored: true
        }
        PlainText {
            width: parent.width
            visible: tile.subtitle !== ""
            text: tile.subtitle
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.textMuted
            font.pixelSize: Theme.fontXs
            Accessible.ignored: true
        }
    }
    FocusRing { target: tile; shown: tile.activeFocus }
}
