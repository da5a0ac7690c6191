import QtQuick
import QtTest
import Zefo.Foundation
import Zefo.Playback
import Zefo.TestSupport

// The panel over the service's synced demo track: it keeps the sung line centred, a wheel
// turn pauses that for 4 seconds, a click on a line seeks there and follows again at once.
Item {
    id: scene
    width: 480
    height: 520

    Component {
        id: panelComponent
        LyricsPanel { width: scene.width; height: scene.height }
    }

    TestCase {
        name: "LyricsPanel"
        when: windowShown

        function initTestCase() {
            TestPlayer.play("t0002", "Harbour Lights", "Lantern Hall")
            tryCompare(Lyrics, "content", LyricsContent.Synced, 10000)
        }

        function makePanel() {
            TestPlayer.setPosition(0)
            compare(Lyrics.activeIndex, -1)
            const panel = createTemporaryObject(panelComponent, scene)
            verify(panel.lineItem(0) !== null)
            return panel
        }
        // The scroll offset that puts the line's centre at the panel's centre.
        function centredTop(panel, row) {
            const line = panel.lineItem(row)
            const top = line.mapToItem(panel.scroller.contentItem, 0, 0).y
            return panel.follower.centredTop(top, line.height, panel.scroller.height,
                                             panel.scroller.contentHeight)
        }
        function waitCentred(panel, row) {
            tryVerify(() => Math.abs(panel.scroller.contentY - centredTop(panel, row)) < 1, 5000,
                      "line " + row + " centred")
        }
        function sing(row) {
            TestPlayer.setPosition(TestPlayer.lineTime(row))
            compare(Lyrics.activeIndex, row)
        }
        function turnWheel(panel) {
            const before = panel.scroller.contentY
            mouseWheel(panel, panel.width / 2, panel.height / 2, 0, -120)
            tryVerify(() => !panel.scroller.moving, 5000)
            verify(panel.scroller.contentY !== before, "the wheel scrolled")
        }

        function test_keeps_the_sung_line_centred() {
            const panel = makePanel()
            compare(panel.scroller.contentY, 0)
            sing(6)
            waitCentred(panel, 6)
            verify(panel.scroller.contentY > 0)
            sing(14)
            waitCentred(panel, 14)
            // Lines already sung are dimmed, the sung one is not.
            compare(panel.lineItem(13).opacity, 0.6 * panel.lineItem(13).fade)
            compare(panel.lineItem(14).opacity, panel.lineItem(14).fade)
            compare(panel.lineItem(14).fade, 1)
        }

        function test_wheel_turn_pauses_following_for_four_seconds() {
            const panel = makePanel()
            sing(4)
            waitCentred(panel, 4)
            turnWheel(panel)
            const held = panel.scroller.contentY
            sing(12)
            wait(1000)
            compare(panel.scroller.contentY, held)
            verify(!panel.follower.following())
            // After 4 s the next line is followed again.
            tryVerify(() => panel.follower.following(), 6000)
            sing(16)
            waitCentred(panel, 16)
        }

        function test_click_on_a_line_seeks_and_follows_again_at_once() {
            const panel = makePanel()
            sing(2)
            waitCentred(panel, 2)
            turnWheel(panel)
            verify(!panel.follower.following())
            // A line in view further down.
            let row = 3
            while (panel.lineItem(row).mapToItem(panel, 0, 0).y < panel.height / 2)
                ++row
            const line = panel.lineItem(row)
            verify(line.mapToItem(panel, 0, 0).y + line.height < panel.height)
            compare(line.Accessible.role, Accessible.Button)
            mouseClick(line)
            compare(TestPlayer.position, TestPlayer.lineTime(row))
            compare(Lyrics.activeIndex, row)
            verify(panel.follower.following())
            waitCentred(panel, row)
        }
    }
}
