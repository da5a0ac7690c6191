import QtQuick
import QtTest
import Zefo.Foundation
import Zefo.Catalogue

Item {
    width: 400
    height: 200

    SearchField {
        id: field
        width: 300
        clearable: true
        onCleared: text = ""
    }
    SearchField {
        id: plain
        y: 60
        width: 300
        text: "abc"
    }
    SignalSpy { id: cleared; target: field; signalName: "cleared" }
    SignalSpy { id: edited; target: field; signalName: "edited" }

    TestCase {
        name: "SearchField"
        when: windowShown

        function clearButton(f) {
            for (let i = 0; i < f.children.length; ++i)
                if (f.children[i].objectName === "clearButton")
                    return f.children[i]
            return null
        }

        function test_clear_button() {
            const clear = clearButton(field)
            compare(clear.visible, false, "nothing to clear")
            field.focusInput()
            keyClick(Qt.Key_A)
            keyClick(Qt.Key_B)
            compare(edited.count, 2)
            compare(field.text, "ab")
            compare(clear.visible, true)
            compare(clear.label, "Очистить")
            compare(clear.Accessible.name, "Очистить")
            mouseClick(clear)
            compare(cleared.count, 1)
            compare(field.text, "")
            compare(clear.visible, false)
            verify(field.input.activeFocus, "focus back in the input")
            compare(clearButton(plain).visible, false, "no clear action, no button")
        }
    }
}
