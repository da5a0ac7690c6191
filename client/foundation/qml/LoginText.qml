pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// A centred line of the sign-in screens: "title", "body", "hint" or "error".
PlainText {
    id: line
    property string kind: "body"
    width: parent ? parent.width : implicitWidth
    horizontalAlignment: Text.AlignHCenter
    wrapMode: Text.Wrap
    visible: text !== ""
    color: kind === "error" ? Theme.error : kind === "title" ? Theme.text : Theme.textMuted
    font {
        pixelSize: kind === "title" ? Theme.fontXl : kind === "hint" ? Theme.fontSm : Theme.fontMd
        weight: kind === "title" ? Theme.strong : Theme.regular
    }
    Accessible.role: kind === "error" ? Accessible.AlertMessage : Accessible.StaticText
}
