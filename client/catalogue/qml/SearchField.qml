pragma ComponentBehavior: Bound
import QtQuick
import Zefo.Foundation

// A text input with a leading icon; sizes "sm", "md", "lg", "xl" (icons 14, 18, 20, 22 px).
// With `clearable` and some text, a clear button follows the input; its label, also its
// tooltip, is "Очистить" in every language unless another is given. Enter tells `submitted()`.
Item {
    id: field
    property string icon: "search"
    property string size: "md"
    property alias text: input.text
    property string placeholder: ""
    property bool clearable: false
    property string clearLabel: "Очистить"
    property alias input: input
    signal edited(string text)
    signal cleared()
    signal submitted()

    readonly property real iconSize: size === "sm" ? 14 : size === "lg" ? 20 : size === "xl" ? 22 : 18
    readonly property real fieldHeight: size === "sm" ? Theme.heightSm : size === "lg" ? Theme.heightLg
                                      : size === "xl" ? 3.5 * Theme.rem : Theme.heightMd
    function focusInput() { input.forceActiveFocus() }

    implicitWidth: 20 * Theme.rem
    implicitHeight: fieldHeight

    Rectangle {
        id: face
        anchors.fill: parent
        radius: height / 2
        color: Theme.glass
        border.width: 1
        border.color: input.activeFocus ? Theme.tint(Theme.accent, 0.5) : Theme.border
    }
    Icon {
        id: leading
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        name: field.icon
        size: field.iconSize
        color: Theme.textMuted
    }
    TextInput {
        id: input
        anchors { left: leading.right; leftMargin: 10; right: clear.visible ? clear.left : parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
        color: Theme.text
        selectionColor: Theme.tint(Theme.accent, 0.35)
        font { family: Theme.fontFamily; pixelSize: field.size === "xl" ? Theme.fontLg : Theme.fontMd }
        clip: true
        selectByMouse: true
        Keys.onPressed: event => inputMenu.handleKey(event)
        activeFocusOnTab: true
        onTextEdited: field.edited(text)
        onAccepted: field.submitted()
        Accessible.role: Accessible.EditableText
        Accessible.name: field.placeholder
        PlainText {
            anchors.verticalCenter: parent.verticalCenter
            visible: input.text === ""
            text: field.placeholder
            color: Theme.textFaint
            font: input.font
            Accessible.ignored: true
        }
    }
    TextFieldMenu {
        id: inputMenu
        input: input
    }
    IconButton {
        id: clear
        objectName: "clearButton"
        anchors { right: parent.right; rightMargin: 4; verticalCenter: parent.verticalCenter }
        size: "sm"
        icon: "close"
        iconSize: field.iconSize - 2
        label: field.clearLabel
        visible: field.clearable && input.text !== ""
        onClicked: {
            field.cleared()
            input.forceActiveFocus()
        }
    }
}
