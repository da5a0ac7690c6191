import QtQuick
import Zefo.Foundation

// A titled card of the console: a heading over a bordered, rounded panel of content.
Rectangle {
    id: card
    property string title: ""
    default property alias content: body.data

    implicitHeight: body.implicitHeight + heading.implicitHeight + 3 * Theme.space4
    radius: 14
    color: Theme.surface
    border { width: 1; color: Theme.border }
    Accessible.role: Accessible.Grouping
    Accessible.name: title

    PlainText {
        id: heading
        x: Theme.space4
        y: Theme.space4
        width: card.width - 2 * Theme.space4
        text: card.title
        elide: Text.ElideRight
        color: Theme.text
        font { pixelSize: Theme.fontBase; weight: Theme.semibold }
        Accessible.role: Accessible.Heading
    }
    Column {
        id: body
        x: Theme.space4
        y: heading.y + heading.height + Theme.space4
        width: card.width - 2 * Theme.space4
        spacing: Theme.space3
    }
}
