pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Zefo.Foundation

// The usual edit menu of a text field (cut, copy, paste, select all, in the client's
// language), opened by a right click on the field or by the Menu key / Shift+F10 while it
// has focus. A password field offers neither cut nor copy. Place it over the field's
// TextInput (`input`) and pass the input's key presses to `handleKey`.
Item {
    id: support
    required property TextInput input
    readonly property bool open: popup.opened
    readonly property bool secret: input.echoMode !== TextInput.Normal
    anchors.fill: input

    function openAt(x: real, y: real) {
        const overlay = T.Overlay.overlay
        if (!overlay)
            return
        const point = support.mapToItem(overlay, x, y)
        popup.x = Math.min(point.x, overlay.width - popup.width - 4)
        popup.y = Math.min(point.y, overlay.height - popup.height - 4)
        popup.open()
    }
    function handleKey(event: KeyEvent) {
        if (event.key === Qt.Key_Menu || (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier))) {
            const cursor = support.input.cursorRectangle
            support.openAt(cursor.x, cursor.y + cursor.height)
            event.accepted = true
        }
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        cursorShape: Qt.IBeamCursor
        onPressed: mouse => {
            support.input.forceActiveFocus()
            support.openAt(mouse.x, mouse.y)
        }
    }

    T.Popup {
        id: popup
        parent: T.Overlay.overlay
        readonly property bool isDropdownMenu: true
        padding: 6
        width: 12 * Theme.rem
        focus: true
        closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
        onOpened: items.step(1)
        onClosed: support.input.forceActiveFocus()

        background: Rectangle {
            radius: 12
            color: Theme.panel
            border { width: 1; color: Qt.rgba(1, 1, 1, 0.1) }
        }
        contentItem: Column {
            id: items
            spacing: 2
            Accessible.role: Accessible.PopupMenu
            Accessible.name: (I18n.locale, I18n.t("actions.edit_menu"))
            // The entries close the menu they find above them once they have acted.
            readonly property bool isDropdownMenu: true
            function close() { popup.close() }
            Keys.onUpPressed: items.step(-1)
            Keys.onDownPressed: items.step(1)
            // Moves the focus to the next usable entry up or down, wrapping around.
            function step(by: int) {
                const entries = []
                for (let i = 0; i < items.children.length; ++i)
                    entries.push(items.children[i])
                let at = entries.findIndex(entry => entry.activeFocus)
                for (let i = 0; i < entries.length; ++i) {
                    at = (at + by + entries.length) % entries.length
                    if (entries[at].enabled) {
                        entries[at].forceActiveFocus()
                        return
                    }
                }
            }
            MenuItem {
                objectName: "cutItem"
                text: (I18n.locale, I18n.t("actions.cut"))
                enabled: !support.secret && !support.input.readOnly && support.input.selectedText !== ""
                onTriggered: support.input.cut()
            }
            MenuItem {
                objectName: "copyItem"
                text: (I18n.locale, I18n.t("actions.copy"))
                enabled: !support.secret && support.input.selectedText !== ""
                onTriggered: support.input.copy()
            }
            MenuItem {
                objectName: "pasteItem"
                text: (I18n.locale, I18n.t("actions.paste"))
                enabled: !support.input.readOnly && support.input.canPaste
                onTriggered: support.input.paste()
            }
            MenuItem {
                objectName: "selectAllItem"
                text: (I18n.locale, I18n.t("actions.select_all"))
                enabled: support.input.text !== ""
                onTriggered: support.input.selectAll()
            }
        }
    }
}
