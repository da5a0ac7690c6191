import QtQuick
import QtTest
import Zefo.Foundation
import Zefo.Playback
import Zefo.TestSupport

// The queue panel over a real player: a quick click plays, a held press drags and plays
// nothing, a drop beside the list puts the row back, the last upcoming row dragged under the
// current one plays next, Escape ends a drag and reaches nobody else, and the scroll area's
// thumb follows the list without scrolling the page behind.
Item {
    id: scene
    width: 600
    height: 700

    property int shortcutHits: 0
    property int keyHits: 0
    // Something else in the window that listens for Escape.
    Shortcut {
        sequence: "Escape"
        onActivated: scene.shortcutHits++
    }

    // The page behind the popover: it must not scroll when the panel's list is turned.
    Flickable {
        id: page
        anchors.fill: parent
        contentHeight: 3000
        Item {
            id: keyWatcher
            width: 1
            height: 1
            Keys.onPressed: (event) => { if (event.key === Qt.Key_Escape) scene.keyHits++ }
        }
    }

    Component {
        id: panelComponent
        QueuePanel { x: 40; y: 40 }
    }

    TestCase {
        name: "QueuePanel"
        when: windowShown

        function init() {
            scene.shortcutHits = 0
            scene.keyHits = 0
            page.contentY = 0
        }

        function makePanel(count, start, repeat) {
            TestQueue.play(count, start, repeat)
            const panel = createTemporaryObject(panelComponent, page.contentItem)
            waitForRendering(panel)
            compare(panel.list.count, repeat === "all" ? count : count - start)
            return panel
        }
        // The middle of shown row `row`, in the list's coordinates.
        function rowY(panel, row) {
            return row * panel.drag.rowStep + panel.rowHeight / 2 - (panel.list.contentY - panel.list.originY)
        }
        function waitLanded(panel) {
            tryVerify(() => !panel.drag.active, 5000, "the drag ended")
        }
        // Presses row `from`, moves past the threshold and on to `toX`, `toY` in steps.
        function dragRow(panel, from, toX, toY) {
            const x = 120
            const y = rowY(panel, from)
            mousePress(panel.list, x, y)
            for (let i = 1; i <= 8; ++i)
                mouseMove(panel.list, x + (toX - x) * i / 8, y + (toY - y) * i / 8)
            verify(panel.drag.dragging)
        }

        function test_click_plays_and_a_held_press_does_not() {
            const panel = makePanel(5, 0, "off")
            mouseClick(panel.list, 120, rowY(panel, 2))
            compare(TestQueue.current(), "t3")
            verify(!panel.drag.dragHappened)

            // t3 is now current; rows are t3, t4, t5. Hold t5 without moving.
            mousePress(panel.list, 120, rowY(panel, 2))
            tryVerify(() => panel.drag.dragging, 5000, "a held press starts a drag")
            verify(panel.ghost.visible)
            mouseRelease(panel.list, 120, rowY(panel, 2))
            waitLanded(panel)
            compare(TestQueue.current(), "t3")
            compare(TestQueue.order(), "t1 t2 t3 t4 t5")

            // The click on the current row plays or pauses it.
            mouseClick(panel.list, 120, rowY(panel, 0))
            compare(TestQueue.outputCalls(), ["start t3", "toggle"])
        }

        function test_keys_activate_a_row_and_its_icon_says_what_happens() {
            const panel = makePanel(5, 0, "off")
            const first = panel.list.itemAtIndex(0)
            first.forceActiveFocus()
            // The focused current row, playing: its cover shows "pause".
            compare(findChild(first, "overlayIcon").name, "pause")
            compare(findChild(first, "overlayIcon").visible, true)
            keyClick(Qt.Key_Space)
            compare(TestQueue.outputCalls(), ["toggle"])
            const third = panel.list.itemAtIndex(2)
            third.forceActiveFocus()
            compare(findChild(third, "overlayIcon").name, "play")
            keyClick(Qt.Key_Return)
            compare(TestQueue.current(), "t3")
        }

        function test_touch_never_drags() {
            const panel = makePanel(5, 0, "off")
            const y = rowY(panel, 2)
            touchEvent(panel.list).press(0, panel.list, 120, y).commit()
            wait(300)
            touchEvent(panel.list).move(0, panel.list, 120, y - 20).commit()
            verify(!panel.drag.pending && !panel.drag.dragging)
            touchEvent(panel.list).release(0, panel.list, 120, y - 20).commit()
            compare(TestQueue.order(), "t1 t2 t3 t4 t5")
        }

        function test_drop_beside_the_list_puts_the_row_back() {
            const panel = makePanel(6, 0, "off")
            dragRow(panel, 4, 120, rowY(panel, 1))
            compare(panel.drag.targetIndex, 1)
            // Room is made: rows 1…3 are one step lower.
            tryCompare(panel.list.itemAtIndex(2).transform[0], "y", panel.drag.rowStep, 5000)
            compare(panel.list.itemAtIndex(4).opacity, 0) // the held row's place stays empty
            mouseMove(panel.list, panel.list.width + 60, rowY(panel, 1))
            verify(panel.drag.outside)
            compare(panel.drag.targetIndex, 4)
            mouseRelease(panel.list, panel.list.width + 60, rowY(panel, 1))
            waitLanded(panel)
            compare(TestQueue.order(), "t1 t2 t3 t4 t5 t6")
            compare(TestQueue.current(), "t1")
        }

        function test_last_upcoming_row_dragged_under_the_current_one_plays_next() {
            // Repeat "all" from the third of five: t3 t4 t5 t1 t2, only t4 and t5 move.
            const panel = makePanel(5, 2, "all")
            dragRow(panel, 2, 140, rowY(panel, 1) - 4)
            compare(panel.drag.targetIndex, 1)
            mouseRelease(panel.list, 140, rowY(panel, 1) - 4)
            verify(panel.drag.settling)
            compare(TestQueue.order(), "t1 t2 t3 t4 t5") // not before the landing
            tryVerify(() => TestQueue.order() === "t1 t2 t3 t5 t4", 5000, "t5 plays next")
            compare(TestQueue.current(), "t3")
            compare(TestQueue.outputCalls(), [])
            // The list shows the new order once the drag has ended.
            waitLanded(panel)
            compare(panel.list.model.get(1).trackId, "t5")
            tryVerify(() => panel.list.itemAtIndex(1).title === panel.list.model.get(1).title, 5000)
            compare(panel.list.itemAtIndex(1).transform[0].y, 0)
            compare(panel.list.itemAtIndex(2).opacity, 1)
        }

        function test_escape_ends_a_drag_and_reaches_nobody_else() {
            const panel = makePanel(6, 0, "off")
            keyWatcher.forceActiveFocus()
            dragRow(panel, 3, 120, rowY(panel, 1))
            keyClick(Qt.Key_Escape)
            verify(panel.drag.settling)
            compare(panel.drag.targetIndex, 3)
            compare(scene.shortcutHits, 0)
            compare(scene.keyHits, 0)
            mouseRelease(panel.list, 120, rowY(panel, 1))
            waitLanded(panel)
            compare(TestQueue.order(), "t1 t2 t3 t4 t5 t6")
            // Without a drag the key reaches the window's own handlers again.
            keyClick(Qt.Key_Escape)
            compare(scene.shortcutHits + scene.keyHits, 1)
        }

        function test_scroll_area_thumb() {
            const panel = makePanel(12, 0, "off")
            const area = panel.scrollArea
            const content = panel.list.contentHeight
            compare(area.height, 20 * Theme.rem)
            verify(area.thumbShown)
            const track = area.height - 8
            const length = Math.max(24, area.height / content * track)
            fuzzyCompare(area.thumb.height, length, 0.01)
            compare(area.thumb.y, 4)

            // Turned to the end: the thumb at the end of its track, the page still.
            for (let i = 0; i < 30; ++i)
                mouseWheel(area, 100, 100, 0, -120)
            tryVerify(() => !panel.list.moving, 5000)
            tryCompare(panel.list, "atYEnd", true)
            fuzzyCompare(area.thumb.y, 4 + track - length, 0.01)
            compare(page.contentY, 0)

            // Dragging the thumb up by its whole travel goes back to the top.
            const tx = area.thumb.x + area.thumb.width / 2
            mousePress(area, tx, area.thumb.y + 5)
            mouseMove(area, tx, area.thumb.y + 5 - (track - length) / 2)
            mouseMove(area, tx, 4 + 5 - (track - length) - 1)
            mouseRelease(area, tx, 4 + 5 - (track - length) - 1)
            fuzzyCompare(panel.list.contentY - panel.list.originY, 0, 0.01)

            // A short queue fits: no thumb.
            TestQueue.play(3, 0, "off")
            tryCompare(panel.list, "count", 3)
            tryVerify(() => !area.thumbShown, 5000, "a short queue has no thumb")
        }

        function test_wave_asks_for_more_near_the_end_and_says_so() {
            TestQueue.play(12, 0, "off", true)
            const panel = createTemporaryObject(panelComponent, page.contentItem)
            waitForRendering(panel)
            compare(TestQueue.extensions, 0)
            panel.list.contentY = panel.list.originY + 100
            compare(TestQueue.extensions, 0)
            panel.list.contentY = panel.list.originY + panel.list.contentHeight - panel.list.height - 90
            compare(TestQueue.extensions, 1)
            TestQueue.setWaveLoading(true)
            const loading = findChild(panel.list, "waveLoading")
            tryVerify(() => loading && loading.visible, 5000)
            compare(loading.text, "Finding more…")
            compare(loading.Accessible.role, Accessible.StatusBar)
            TestQueue.setWaveLoading(false)
            tryVerify(() => !loading.visible, 5000)
        }
    }
}
