import QtQuick
import QtTest
import Zefo.Foundation

// A press inside an area is told before the control it lands on acts: by pointer, or by an
// activation key while the focus is inside.
Item {
    id: root
    width: 400
    height: 200

    property var seen: []

    Item {
        id: area
        width: 200
        height: 200
        Button {
            id: inner
            objectName: "inner"
            text: "Inside"
            onClicked: root.seen = root.seen.concat(["clicked"])
        }
    }
    Button {
        id: outer
        x: 250
        text: "Outside"
    }
    OutsidePress {
        item: area
        active: true
        onPressedInside: root.seen = root.seen.concat(["inside"])
        onPressedOutside: root.seen = root.seen.concat(["outside"])
    }

    TestCase {
        name: "OutsidePress"
        when: windowShown

        function init() { root.seen = [] }

        function test_pointer_press_inside_comes_first() {
            mouseClick(inner)
            compare(root.seen, ["inside", "clicked"])
            mouseClick(outer)
            compare(root.seen, ["inside", "clicked", "outside"])
        }

        function test_activation_key_inside_comes_first() {
            inner.forceActiveFocus()
            keyClick(Qt.Key_Space)
            compare(root.seen, ["inside", "clicked"])
            outer.forceActiveFocus()
            keyClick(Qt.Key_Return)
            keyClick(Qt.Key_A)
            compare(root.seen, ["inside", "clicked"])
        }
    }
}
