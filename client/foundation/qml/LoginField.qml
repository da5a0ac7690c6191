pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// A labelled text field of the e-mail form. Drawn from a plain text input so that the first
// screen does not pull in the Qt Quick Controls style plugins.
Column {
    id: field
    property string label: ""
    property alias text: input.text
    property string placeholder: ""
    property alias echoMode: input.echoMode
    property alias inputMethodHints: input.inputMethodHints
    property alias input: input
    signal accepted()

    width: parent ? parent.width : 0
    spacing: Theme.space1

    PlainText {
        text: field.label
        color: Theme.textMuted
        font.pixelSize: Theme.fontSm
        Accessible.ignored: true
    }
    Rectangle {
        width: parent.width
        height: Theme.heightMd
        radius: 8
        color: Theme.surface
        border.width: 1
        border.color: input.activeFocus ? Theme.focusRing : Theme.border

        TextInput {
            id: input
            anchors { fill: parent; leftMargin: Theme.space3; rightMargin: Theme.space3 }
            verticalAlignment: TextInput.AlignVCenter
            clip: true
            color: Theme.text
            selectionColor: Theme.tint(Theme.accent, 0.4)
            selectByMouse: true
        Keys.onPressed: event => inputMenu.handleKey(event)
            font { family: Theme.fontFamily; pixelSize: Theme.fontMd }
            activeFocusOnTab: true
            Accessible.name: field.label
            onAccepted: field.accepted()

            PlainText {
                anchors.fill: parent
                verticalAlignment: Text.AlignVCenter
                visible: input.text.length === 0 && input.preeditText.length === 0
                text: field.placeholder
                color: Theme.textFaint
                font: input.font
                elide: Text.ElideRight
                Accessible.ignored: true
            }
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.IBeamCursor
            acceptedButtons: Qt.NoButton
        }
        TextFieldMenu {
            id: inputMenu
            input: input
        }
    }
}
