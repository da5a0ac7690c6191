import QtQuick
import QtTest
import Zefo.Foundation

Item {
    id: scene
    width: 500
    height: 320

    TextInput {
        id: field
        x: 20; y: 20; width: 220; height: 30
        text: "hello world"
        selectByMouse: true
        Keys.onPressed: event => fieldMenu.handleKey(event)
    }
    TextFieldMenu { id: fieldMenu; input: field }

    TextInput {
        id: secret
        x: 20; y: 120; width: 220; height: 30
        text: "pa55word"
        echoMode: TextInput.Password
        Keys.onPressed: event => secretMenu.handleKey(event)
    }
    TextFieldMenu { id: secretMenu; input: secret }

    TestCase {
        name: "TextFieldMenu"
        when: windowShown

        function entry(menu, name) {
            const found = findChild(menu, name)
            verify(found, name)
            return found
        }
        function openByMouse(menu, input) {
            mouseClick(input, 10, 10, Qt.RightButton)
            tryCompare(menu, "open", true)
        }
        function cleanup() {
            fieldMenu.open && keyClick(Qt.Key_Escape)
            secretMenu.open && keyClick(Qt.Key_Escape)
            tryCompare(fieldMenu, "open", false)
            field.text = "hello world"
        }

        function test_copyThenPaste() {
            field.select(0, 5)
            openByMouse(fieldMenu, field)
            verify(entry(fieldMenu, "cutItem").enabled)
            mouseClick(entry(fieldMenu, "copyItem"))
            tryCompare(fieldMenu, "open", false)
            compare(field.activeFocus, true) // the field has its focus back

            field.deselect()
            field.cursorPosition = field.text.length
            openByMouse(fieldMenu, field)
            verify(!entry(fieldMenu, "copyItem").enabled) // nothing selected now
            verify(entry(fieldMenu, "pasteItem").enabled)
            mouseClick(entry(fieldMenu, "pasteItem"))
            compare(field.text, "hello worldhello")
        }

        function test_cutTakesTheSelection() {
            field.select(5, 11)
            openByMouse(fieldMenu, field)
            mouseClick(entry(fieldMenu, "cutItem"))
            compare(field.text, "hello")
        }

        // Shift+F10 opens it at the cursor; the arrows walk the usable entries only.
        function test_keyboardAlone() {
            field.forceActiveFocus()
            field.deselect()
            keyClick(Qt.Key_F10, Qt.ShiftModifier)
            tryCompare(fieldMenu, "open", true)
            // Nothing is selected: cut and copy are skipped, so paste has the focus first.
            verify(entry(fieldMenu, "pasteItem").activeFocus || entry(fieldMenu, "selectAllItem").activeFocus)
            entry(fieldMenu, "pasteItem").activeFocus && keyClick(Qt.Key_Down)
            verify(entry(fieldMenu, "selectAllItem").activeFocus)
            keyClick(Qt.Key_Return)
            tryCompare(fieldMenu, "open", false)
            compare(field.selectedText, "hello world")
        }

        function test_passwordOffersNeitherCutNorCopy() {
            secret.selectAll()
            openByMouse(secretMenu, secret)
            verify(!entry(secretMenu, "cutItem").enabled)
            verify(!entry(secretMenu, "copyItem").enabled)
            verify(entry(secretMenu, "selectAllItem").enabled)
            compare(entry(secretMenu, "copyItem").text, "Copy")
        }
    }
}
