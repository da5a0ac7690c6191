pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// One item's face in a segmented bar: a label, with an optional 22 px icon beside it, or
// above a small label in the "tab" size.
Item {
    id: face
    property string text: ""
    property string icon: ""
    property bool tab: false
    property color color: Theme.textMuted
    implicitWidth: tab ? Math.max(label.implicitWidth, 22) : label.implicitWidth + (icon !== "" ? 28 : 0)
    implicitHeight: 2.25 * Theme.rem
    Accessible.ignored: true

    Icon {
        id: glyph
        visible: face.icon !== ""
        name: face.icon
        size: 22
        color: face.color
        x: face.tab ? (face.width - width) / 2 : (face.width - face.implicitWidth) / 2
        y: face.tab ? face.height / 2 - height + 2 : (face.height - height) / 2
    }
    PlainText {
        id: label
        text: face.text
        color: face.color
        font.pixelSize: face.tab ? 0.625 * Theme.rem : Theme.fontSm
        font.weight: Theme.medium
        x: face.tab ? (face.width - width) / 2
                    : (face.width - face.implicitWidth) / 2 + (face.icon !== "" ? 28 : 0)
        y: face.tab ? face.height / 2 + 6 : (face.height - height) / 2
        Accessible.ignored: true
    }
}
