import QtQuick
import Zefo.Foundation

// A statistic: label, value (a placeholder block until there is one) and an optional hint.
Rectangle {
    id: tile
    property string label: ""
    property string value: ""
    property string hint: ""
    property bool ready: false

    implicitHeight: column.implicitHeight + 2 * Theme.space4
    radius: 14
    color: Theme.surface
    border { width: 1; color: Theme.border }
    Accessible.role: Accessible.StaticText
    Accessible.name: ready ? label + ": " + value + (hint !== "" ? ", " + hint : "") : label

    Column {
        id: column
        x: Theme.space4
        y: Theme.space4
        width: tile.width - 2 * Theme.space4
        spacing: Theme.space1
        PlainText {
            width: parent.width
            text: tile.label
            wrapMode: Text.Wrap
            color: Theme.textMuted
            font.pixelSize: Theme.fontSm
            Accessible.ignored: true
        }
        PlainText {
            visible: tile.ready
            text: tile.value
            color: Theme.text
            font { pixelSize: Theme.fontXl; weight: Theme.strong }
            Accessible.ignored: true
        }
        Skeleton {
            visible: !tile.ready
            width: 4 * Theme.rem
            height: Theme.fontXl + 4
            radius: 6
        }
        PlainText {
            width: parent.width
            visible: tile.hint !== "" && tile.ready
            text: tile.hint
            elide: Text.ElideRight
            color: Theme.textFaint
            font.pixelSize: Theme.fontXs
            Accessible.ignored: true
        }
    }
}
