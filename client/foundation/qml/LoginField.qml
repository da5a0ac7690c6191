pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as Basic
import Zefo.Foundation

// A labelled text field of the e-mail form.
Column {
    id: field
    property string label: ""
    property alias text: input.text
    property alias placeholder: input.placeholderText
    property alias echoMode: input.echoMode
    property alias inputMethodHints: input.inputMethodHints
    property alias input: input
    signal accepted()

    width: parent ? parent.width : 0
    spacing: Theme.space1

    Text {
        text: field.label
        color: Theme.textMuted
        font { family: Theme.fontFamily; pixelSize: Theme.fontSm }
        Accessible.ignored: true
    }
    Basic.TextField {
        id: input
        width: parent.width
        height: Theme.heightMd
        color: Theme.text
        placeholderTextColor: Theme.textFaint
        selectionColor: Theme.tint(Theme.accent, 0.4)
        font { family: Theme.fontFamily; pixelSize: Theme.fontMd }
        leftPadding: Theme.space3
        rightPadding: Theme.space3
        Accessible.name: field.label
        onAccepted: field.accepted()
        background: Rectangle {
            radius: 8
            color: Theme.surface
            border.width: 1
            border.color: input.activeFocus ? Theme.focusRing : Theme.border
        }
    }
}
