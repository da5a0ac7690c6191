pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// A centred line of the sign-in screens: "title", "body", "hint" or "error".
Text {
    id: line
    textFormat: Text.PlainText
    property string kind: "body"
    width: parent ? parent.width : implicitWidth
    horizontalAlignment: Text.AlignHCenter
    wrapMode: Text.Wrap
    visible: text !== ""
    color: kind === "error" ? Theme.error : kind === "title" ? Theme.text : Theme.textMuted
    font {
        family: Theme.fontFamily
        pixelSize: kind === "title" ? Theme.fontXl : kind === "hint" ? Theme.fontSm : Theme.fontMd
        weight: kind === "title" ? Theme.strong : Theme.regular
    }
    Accessible.role: kind === "error" ? Accessible.AlertMessage : Accessible.StaticText
    Accessible.name: text
}
