pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// A round avatar (its alternative text is the name), the name and an optional meta line,
// centred; the whole card routes to `link` and dims on hover.
Pressable {
    id: card
    property string name: ""
    property string avatarUrl: ""
    property string meta: ""
    property string link: ""

    label: name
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
            round: true
            url: card.avatarUrl
            alternativeText: card.name
        }
        PlainText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: card.name
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.text
            font { pixelSize: Theme.fontSm; weight: Theme.semibold }
            Accessible.ignored: true
        }
        PlainText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            visible: card.meta !== ""
            text: card.meta
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.textMuted
            font.pixelSize: Theme.fontXs
            Accessible.ignored: true
        }
    }
    FocusRing { target: card; shown: card.activeFocus }
}
