import QtQuick
import QtTest
import Zefo.Foundation

Item {
    id: scene
    width: 800
    height: 600

    Rectangle {
        id: middle
        x: 380; y: 280; width: 40; height: 40
        Tooltip.text: "Search"
        Tooltip.shortcut: "Ctrl+K"
        Rectangle { id: inner; x: 10; y: 10; width: 20; height: 20 }
    }
    Rectangle {
        id: nearTop
        x: 100; y: 4; width: 40; height: 30
        Tooltip.text: "Near the top"
    }
    Rectangle {
        id: nearRight
        x: 776; y: 300; width: 20; height: 20
        Tooltip.text: "A rather long tooltip text at the right edge"
    }
    Rectangle { id: plain; x: 600; y: 500; width: 40; height: 40 }
    Item {
        id: focusable
        x: 100; y: 500; width: 40; height: 40
        activeFocusOnTab: true
        Tooltip.text: "Focus me"
    }
    Component {
        id: doomed
        Rectangle { x: 200; y: 200; width: 40; height: 40; Tooltip.text: "Going away" }
    }

    TooltipLayer { id: layer }

    TestCase {
        name: "TooltipLayer"
        when: windowShown
        readonly property var tip: layer.controller

        function init() {
            mouseMove(plain, 5, 5)
            tryVerify(() => !tip.shown)
        }

        function test_shows_after_the_hover_delay() {
            mouseMove(middle, 20, 20)
            wait(300)
            verify(!tip.shown)
            tryVerify(() => tip.shown, 400)
            compare(tip.text, "Search")
            compare(tip.keys, ["Ctrl", "K"])
            // A child without its own text uses its nearest ancestor's.
            mouseMove(inner, 5, 5)
            verify(tip.shown)
        }

        function test_moving_to_nothing_hides_and_press_hides() {
            mouseMove(middle, 20, 20)
            tryVerify(() => tip.shown, 800)
            mouseMove(plain, 5, 5)
            verify(!tip.shown)
            mouseMove(middle, 20, 20)
            tryVerify(() => tip.shown, 800)
            mousePress(middle, 20, 20)
            verify(!tip.shown)
            mouseRelease(middle, 20, 20)
        }

        function test_target_removed_during_the_wait_shows_nothing() {
            const item = createTemporaryObject(doomed, scene)
            mouseMove(item, 20, 20)
            wait(200)
            item.destroy()
            wait(500)
            verify(!tip.shown)
        }

        function test_placement() {
            mouseMove(middle, 20, 20)
            tryVerify(() => tip.shown, 800)
            tryVerify(() => tip.tipSize.width > 0)
            const bubble = findChild(layer, "tooltip")
            compare(tip.below, false)
            compare(tip.position.y, 280 - 8 - bubble.height)
            compare(tip.position.x, Math.round(400 - bubble.width / 2))

            mouseMove(nearTop, 20, 15)
            tryVerify(() => tip.shown && tip.text === "Near the top", 800)
            compare(tip.below, true)
            compare(tip.position.y, 4 + 30 + 8)

            mouseMove(nearRight, 10, 10)
            tryVerify(() => tip.shown && tip.text.startsWith("A rather"), 800)
            compare(tip.position.x, Math.round(800 - 8 - bubble.width))
            verify(bubble.width <= 18 * 16)
        }

        function test_keyboard_focus_shows_at_once() {
            scene.forceActiveFocus()
            keyClick(Qt.Key_Shift)
            focusable.forceActiveFocus()
            verify(tip.shown)
            compare(tip.text, "Focus me")
            keyClick(Qt.Key_Escape)
            verify(!tip.shown)
        }
    }
}
