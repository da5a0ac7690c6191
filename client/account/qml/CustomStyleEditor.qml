import QtQuick
import Zefo.Foundation

// The custom-style text area. Nothing stands behind it yet, so it is shown disabled with
// its two-line placeholder; nothing typed is stored or applied.
Item {
    id: editor
    implicitHeight: 8 * Theme.rem + 2 * Theme.space4
    enabled: false
    Accessible.role: Accessible.EditableText
    Accessible.name: (I18n.locale, I18n.t("pages.settings.appearance.custom_css"))
    Accessible.description: placeholder.text

    Rectangle {
        anchors { fill: parent; margins: Theme.space4; topMargin: 0 }
        radius: 10
        color: Theme.background
        border { width: 1; color: Theme.border }
        opacity: 0.6

        PlainText {
            id: placeholder
            anchors { fill: parent; margins: Theme.space3 }
            text: "/* Write your custom CSS here */\n/* .page { background: red; } */"
            color: Theme.textFaint
            font { family: Theme.codeFontFamily; pixelSize: Theme.fontXs }
        }
    }
}
