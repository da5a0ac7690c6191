import QtQuick
import QtTest
import Zefo.Foundation

Item {
    id: scene
    width: 600
    height: 200

    Component {
        id: barComponent
        SegmentedBar {
            x: 40
            y: 40
            label: "Pages"
            values: ["/overview", "/library", "/settings"]
            labels: ["Overview", "Library", "Settings"]
            value: "/library"
            onChosen: (v) => value = v
        }
    }
    SignalSpy { id: chosenSpy; signalName: "chosen" }

    TestCase {
        name: "SegmentedBar"
        when: windowShown

        function makeBar(value) {
            const bar = createTemporaryObject(barComponent, scene, { value: value })
            chosenSpy.target = bar
            chosenSpy.clear()
            tryVerify(() => bar.measured)
            return bar
        }

        // A press inside the lens near the left edge of the second item, moved left.
        function pressAndMove(bar, dx) {
            const x = bar.itemX[1] + 2
            const y = bar.height / 2
            mousePress(bar, x, y)
            for (let step = 1; step <= Math.abs(dx); ++step)
                mouseMove(bar, x + step * Math.sign(dx), y)
            mouseRelease(bar, x + dx, y)
        }

        function test_short_move_selects_the_item_under_the_pointer() {
            const bar = makeBar("/library")
            pressAndMove(bar, -7)
            compare(chosenSpy.count, 1)
            compare(chosenSpy.signalArguments[0][0], "/overview")
        }

        function test_drag_selects_by_the_lens_centre() {
            const bar = makeBar("/library")
            pressAndMove(bar, -8)
            // The lens moved 8 px with the pointer; its centre is still on "Library".
            compare(chosenSpy.count, 0)
            compare(bar.value, "/library")
        }

        function test_lens_stays_inside_the_inset() {
            const bar = makeBar("/library")
            const lens = findChild(bar, "lens")
            const x = bar.itemX[1] + 4
            mousePress(bar, x, bar.height / 2)
            for (let px = x; px < x + 600; px += 20)
                mouseMove(bar, px, bar.height / 2)
            wait(400)
            verify(lens.x <= bar.width - bar.inset - lens.width + 0.5)
            verify(lens.x >= bar.inset - 0.5)
            mouseRelease(bar, x + 600, bar.height / 2)
            compare(bar.value, "/settings")
        }

        function test_no_matching_value_shows_no_lens_then_places_without_a_slide() {
            const bar = makeBar("/nothing")
            const lens = findChild(bar, "lens")
            verify(!bar.lensPlaced)
            tryCompare(lens, "opacity", 0)
            bar.value = "/settings"
            verify(bar.lensPlaced)
            compare(lens.x, bar.itemX[2])
            compare(lens.width, bar.itemW[2])
        }

        // A tab bar whose cells share its width: after a resize the lens sits on the selected
        // cell's new place, not where the cell was before the row re-laid it out.
        function test_lens_follows_the_cells_after_a_resize() {
            const bar = createTemporaryObject(barComponent, scene, { value: "/settings", size: "tab", width: 520 })
            tryVerify(() => bar.measured && bar.lensPlaced)
            bar.width = 300
            const lens = findChild(bar, "lens")
            tryVerify(() => Math.abs(lens.x - (bar.inset + 2 * (bar.width - 2 * bar.inset + bar.gap) / 3)) < 0.5, 3000,
                      "lens at " + lens.x)
            tryVerify(() => Math.abs(lens.width - (bar.width - 2 * bar.inset - 2 * bar.gap) / 3) < 0.5)
        }

        function test_keyboard_only_the_selected_item_is_in_the_tab_order() {
            const bar = makeBar("/settings")
            const before = Qt.createQmlObject("import QtQuick; Item { activeFocusOnTab: true; width: 1; height: 1 }", scene)
            before.forceActiveFocus()
            keyClick(Qt.Key_Tab)
            const focused = bar.Window.activeFocusItem
            compare(focused.Accessible.name, "Settings")
            keyClick(Qt.Key_Space)
            compare(chosenSpy.count, 0) // already selected
            before.destroy()
        }
    }
}
