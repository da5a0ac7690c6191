import QtQuick
import QtTest
import Zefo.Foundation
import Zefo.Catalogue
import Zefo.TestSupport

Item {
    id: root
    width: 1000
    height: 700
    // Escapes that reached the screen around the lists (a screen steps back on them).
    property int screenEscapes: 0
    Keys.onEscapePressed: screenEscapes++

    TrackList {
        id: list
        width: 900
        height: 400
        numbered: true
        showLike: true
        tracks: TestTracks.tracks
    }
    TrackList {
        id: many
        y: 420
        width: 900
        height: 280
        clip: true
        tracks: TestTracks.many
    }

    TestCase {
        name: "TrackList"
        when: windowShown

        function init() {
            TestTracks.reset()
            mouseMove(root, 990, 690)
        }

        function row(i) {
            const item = list.itemAtIndex(i)
            verify(item, "row " + i)
            return item
        }
        function find(item, name) {
            if (item.objectName === name)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = find(item.children[i], name)
                if (found)
                    return found
            }
            return null
        }

        function test_unavailable_row_is_inert_and_out_of_the_tab_order() {
            const unavailable = row(2)
            compare(unavailable.enabled, false)
            compare(unavailable.activeFocusOnTab, false)
            compare(find(unavailable, "trackMenu"), null)
            mouseMove(unavailable, 300, 20)
            wait(50)
            compare(find(unavailable, "overlayIcon"), null)
            compare(find(unavailable, "trackMenu"), null)
            mouseClick(unavailable, 300, 20)
            keyClick(Qt.Key_Return)
            compare(TestTracks.queueIds(), "t0001 t0002 t0004 t0005")
            compare(TestTracks.outputCalls().length, 0)

            // Tabbing from the row above passes it by.
            row(1).forceActiveFocus()
            for (let i = 0; i < 12; ++i) {
                keyClick(Qt.Key_Tab)
                verify(!unavailable.focusWithin, "tab stop " + i + " inside the unavailable row")
            }
        }

        function test_rows_start_the_list_and_the_current_row_toggles() {
            verify(row(1).current)
            mouseClick(row(1), 300, 20)
            compare(TestTracks.outputCalls(), ["toggle"])
            mouseClick(row(4), 300, 20)
            compare(TestTracks.queueIds(), "t0001 t0002 t0004 t0005")
            tryVerify(() => row(4).current)
        }

        // At rest a liked row shows its heart and nothing else; the like button and the
        // options come with hover, or always on devices without hover.
        function test_like_button_visibility() {
            compare(find(row(1), "likedMark").visible, true)
            compare(find(row(0), "likedMark").visible, false)
            compare(find(row(0), "likeButton"), null)
            compare(find(row(0), "trackMenu"), null)
            mouseMove(row(0), 300, 20)
            tryVerify(() => find(row(0), "likeButton") !== null)
            compare(find(row(0), "likeButton").icon, "like")
            verify(find(row(0), "trackMenu") !== null)
            mouseMove(row(1), 300, 20)
            tryVerify(() => find(row(0), "likeButton") === null)
            compare(find(row(1), "likeButton").icon, "like-filled")
            compare(find(row(1), "likedMark").visible, false)
            row(0).hoverCapable = false
            mouseMove(root, 990, 690)
            verify(find(row(0), "likeButton") !== null, "without hover, like and options always show")
            verify(find(row(0), "trackMenu") !== null)
            row(0).hoverCapable = true
            compare(find(row(0), "likeButton"), null)
        }

        function openMenu(i) {
            mouseMove(row(i), 300, 20)
            tryVerify(() => find(row(i), "trackMenu") !== null)
            const menu = find(row(i), "trackMenu")
            mouseClick(menu)
            verify(menu.open)
            verify(menu.marked)
            wait(300) // the panel has grown
            return menu
        }

        function test_menu_closes_on_outside_press_escape_and_button() {
            let menu = openMenu(0)
            mousePress(root, 990, 690)
            mouseRelease(root, 990, 690)
            verify(!menu.open)
            verify(menu.marked, "marked until the closing motion ends")
            tryCompare(menu, "marked", false)

            menu = openMenu(0)
            keyClick(Qt.Key_Escape)
            verify(!menu.open)
            tryCompare(menu, "marked", false)

            menu = openMenu(0)
            mouseClick(menu)
            verify(!menu.open)
            tryCompare(menu, "marked", false)
        }

        // An open menu takes Escape for itself even when the focus is elsewhere (a search
        // field): the screen sees only the next one.
        function test_escape_closes_only_the_menu() {
            const menu = openMenu(0)
            root.screenEscapes = 0
            root.forceActiveFocus()
            keyClick(Qt.Key_Escape)
            verify(!menu.open)
            compare(root.screenEscapes, 0)
            keyClick(Qt.Key_Escape)
            compare(root.screenEscapes, 1)
        }

        function test_menu_entries() {
            let menu = openMenu(0)
            // "Play next" puts the row after the current track and closes the menu.
            const column = findEntry(menu, "Play next")
            mouseClick(column)
            verify(!menu.open)
            compare(TestTracks.queueIds(), "t0001 t0002 t0001 t0004 t0005")
            tryCompare(menu, "marked", false)

            // "Copy title" copies, reads "Copied" while the menu stays, then closes it.
            menu = openMenu(1)
            const copy = find(menu, "copyTitle")
            tryVerify(() => copy.height > 0 && menu.children.length > 0)
            mouseClick(copy)
            compare(copy.text, "Copied")
            verify(menu.open)
            compare(TestTracks.clipboardText(), "Lantern Hall, Mira Vale \u2014 Slow Satellites")
            tryVerify(() => !menu.open, 3000)
            compare(copy.text, "Copy title")
            compare(TestTracks.outputCalls().length, 0, "the row beneath was not started")
        }
        function findEntry(item, text) {
            if (item.text === text && item.triggered !== undefined)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = findEntry(item.children[i], text)
                if (found)
                    return found
            }
            return null
        }

        // A title that looks like markup is shown as it is, not as bold text.
        function test_titles_are_plain_text() {
            TestTracks.showTitles(["<b>Bold</b>", "Bold"])
            tryVerify(() => many.itemAtIndex(1) !== null)
            const markup = find(many.itemAtIndex(0), "title")
            const plain = find(many.itemAtIndex(1), "title")
            verify(markup.contentWidth > plain.contentWidth * 2,
                   markup.contentWidth + " vs " + plain.contentWidth)
        }

        // A still pointer over a scrolling list does not engage each row passing under it;
        // the row under it engages once the list has settled.
        function test_rows_engage_on_hover_once_scrolling_settles() {
            TestTracks.fill(200)
            tryVerify(() => many.itemAtIndex(2) !== null)
            mouseMove(many, 300, 100)
            const underPointer = () => many.itemAt(300, 100 + many.contentY)
            tryVerify(() => find(underPointer(), "overlayIcon") !== null, 1000, "engaged at rest")
            const engaged = () => Array.from(many.contentItem.children).filter(item => find(item, "overlayIcon") !== null).length
            for (let step = 0; step < 6; ++step) {
                many.contentY += 57
                wait(20)
                compare(engaged(), 0, "engaged while scrolling, step " + step)
            }
            verify(many.scrolling)
            tryVerify(() => !many.scrolling, 1000)
            tryVerify(() => find(underPointer(), "overlayIcon") !== null, 1000, "engaged after settling")
            compare(engaged(), 1)
        }

        function test_ten_thousand_rows_keep_few_delegates() {
            TestTracks.fill(10000)
            compare(many.count, 10000)
            many.positionViewAtIndex(5000, ListView.Center)
            wait(50)
            many.positionViewAtEnd()
            wait(50)
            verify(many.contentItem.children.length < 40,
                   "delegates alive: " + many.contentItem.children.length)
            verify(many.itemAtIndex(9999) !== null)
        }
    }
}
