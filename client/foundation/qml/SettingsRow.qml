pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// One setting: its name, an optional description under it in a smaller muted colour, and an
// optional control at the right (the row's content). When the name column (at least 12 rem)
// and the control do not fit side by side, the control wraps under the name. A row whose
// select is open is raised over the rows below, so the select's panel is not covered.
Item {
    id: row
    property string name: ""
    property string description: ""
    // The name is not known yet: a skeleton bar stands in for it.
    property bool nameLoading: false
    default property alias control: slot.data

    readonly property real padding: Theme.space4
    readonly property real nameMinimum: 12 * Theme.rem
    readonly property Item controlItem: slot.children.length > 0 ? slot.children[0] : null
    readonly property bool wrapped: controlItem !== null
        && width - 2 * padding < nameMinimum + Theme.space4 + slot.implicitWidth

    width: parent ? parent.width : implicitWidth
    implicitHeight: (wrapped ? texts.implicitHeight + Theme.space3 + slot.implicitHeight
                             : Math.max(texts.implicitHeight, slot.implicitHeight)) + 2 * padding
    height: implicitHeight
    z: controlItem && controlItem.attached === true ? 1 : 0

    Column {
        id: texts
        x: row.padding
        y: row.wrapped ? row.padding : (row.height - implicitHeight) / 2
        width: row.wrapped || !row.controlItem ? row.width - 2 * row.padding
                                               : row.width - 3 * row.padding - slot.implicitWidth
        spacing: 2
        Skeleton {
            visible: row.nameLoading
            width: Math.min(parent.width, 10 * Theme.rem)
            height: Theme.fontMd
        }
        PlainText {
            visible: !row.nameLoading
            width: parent.width
            text: row.name
            wrapMode: Text.Wrap
            color: Theme.text
            font { pixelSize: Theme.fontMd; weight: Theme.medium }
        }
        PlainText {
            visible: row.description !== ""
            width: parent.width
            text: row.description
            wrapMode: Text.Wrap
            color: Theme.textMuted
            font.pixelSize: Theme.fontXs
        }
    }
    Item {
        id: slot
        implicitWidth: childrenRect.width
        implicitHeight: childrenRect.height
        width: implicitWidth
        height: implicitHeight
        x: row.wrapped ? row.padding : row.width - row.padding - width
        y: row.wrapped ? texts.y + texts.implicitHeight + Theme.space3 : (row.height - height) / 2
    }
}
