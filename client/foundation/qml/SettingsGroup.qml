pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// A settings section: an optional third-level title over a bordered, rounded card that holds
// its rows (`SettingsRow`s, divided by hairlines). Shared by settings and the admin console.
Column {
    id: group
    property string title: ""
    default property alias rows: card.rows

    spacing: Theme.space3
    width: parent ? parent.width : implicitWidth

    PlainText {
        visible: group.title !== ""
        width: parent.width
        text: group.title
        elide: Text.ElideRight
        color: Theme.text
        font { pixelSize: Theme.fontLg; weight: Theme.semibold }
        Accessible.role: Accessible.Heading
        Accessible.name: group.title
    }
    Rectangle {
        id: card
        property alias rows: rowColumn.data
        width: parent.width
        implicitHeight: rowColumn.implicitHeight
        height: implicitHeight
        radius: 14
        color: Theme.surface
        border { width: 1; color: Theme.border }
        Accessible.role: Accessible.Grouping
        Accessible.name: group.title

        Column {
            id: rowColumn
            width: parent.width
        }
        // Hairlines between the rows, drawn over them so rows stay plain items.
        Repeater {
            model: Math.max(0, rowColumn.visibleChildren.length - 1)
            Rectangle {
                required property int index
                readonly property Item above: rowColumn.visibleChildren[index] ?? null
                x: 1
                y: above ? above.y + above.height : 0
                width: card.width - 2
                height: 1
                color: Theme.border
            }
        }
    }
}
