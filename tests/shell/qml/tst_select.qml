import QtQuick
import QtTest
import Zefo.Foundation

Item {
    id: scene
    width: 600
    height: 400

    Component {
        id: selectComponent
        Select {
            x: 100
            y: 40
            label: "Language"
            values: ["en", "ja", "ru"]
            labels: ["English", "日本語", "Русский"]
            value: "en"
            onChosen: (v) => value = v
        }
    }
    Component {
        id: singleComponent
        Select { x: 100; y: 40; label: "Only"; values: ["en"]; labels: ["English"]; value: "en" }
    }
    Item {
        id: elsewhere
        x: 400; y: 300; width: 100; height: 40
        activeFocusOnTab: true
    }
    SignalSpy { id: chosenSpy; signalName: "chosen" }

    TestCase {
        name: "Select"
        when: windowShown

        function trigger(select) { return findChild(select, "selectTrigger") }

        function init() { chosenSpy.clear() }

        function test_single_option_never_opens() {
            const select = createTemporaryObject(singleComponent, scene)
            mouseClick(trigger(select))
            verify(!select.open)
            trigger(select).forceActiveFocus()
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Space)
            verify(!select.open)
        }

        function test_lists_the_other_options() {
            const select = createTemporaryObject(selectComponent, scene)
            mouseClick(trigger(select))
            verify(select.open)
            compare(select.listedValues, ["ja", "ru"])
            compare(select.activeIndex, 0)
        }

        function test_keyboard_pick_returns_focus() {
            const select = createTemporaryObject(selectComponent, scene)
            chosenSpy.target = select
            trigger(select).forceActiveFocus()
            keyClick(Qt.Key_Down)
            verify(select.open)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Return)
            compare(chosenSpy.count, 1)
            compare(chosenSpy.signalArguments[0][0], "ru")
            verify(!select.open)
            verify(trigger(select).activeFocus)
        }

        function test_escape_returns_focus_to_the_trigger() {
            const select = createTemporaryObject(selectComponent, scene)
            chosenSpy.target = select
            mouseClick(trigger(select))
            verify(select.open)
            keyClick(Qt.Key_Escape)
            verify(!select.open)
            verify(trigger(select).activeFocus)
            compare(chosenSpy.count, 0)
        }

        function test_tab_closes_without_picking() {
            const select = createTemporaryObject(selectComponent, scene)
            chosenSpy.target = select
            trigger(select).forceActiveFocus()
            keyClick(Qt.Key_Space)
            verify(select.open)
            keyClick(Qt.Key_Tab)
            verify(!select.open)
            compare(chosenSpy.count, 0)
            verify(!trigger(select).activeFocus)
        }

        function test_press_outside_closes() {
            const select = createTemporaryObject(selectComponent, scene)
            mouseClick(trigger(select))
            verify(select.open)
            mousePress(elsewhere)
            mouseRelease(elsewhere)
            verify(!select.open)
        }

        function test_click_on_an_option_picks_it() {
            const select = createTemporaryObject(selectComponent, scene)
            chosenSpy.target = select
            mouseClick(trigger(select))
            // Wait for the panel to open and be measured, then click the second listed option.
            tryVerify(() => select.attached)
            wait(300)
            mouseClick(select, select.width / 2, select.height + 6 + Theme.heightSm * 1.5)
            compare(chosenSpy.count, 1)
            compare(chosenSpy.signalArguments[0][0], "ru")
            compare(select.value, "ru")
        }
    }
}
