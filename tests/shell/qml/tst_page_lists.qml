import QtQuick
import QtTest
import Zefo.Foundation

// A list as tall as its rows inside a page that scrolls as a whole: only the rows in the page's
// view are built (and `lead` beyond), following scrolling and moves of what is above the list;
// Tab walks the rows in order however they are reused, and the page scrolls the focused row
// into view.
Item {
    id: root
    width: 300
    height: 200

    Flickable {
        id: page
        anchors.fill: parent
        contentHeight: column.height
        Column {
            id: column
            width: page.width
            Rectangle {
                id: above
                objectName: "above"
                width: 10
                height: 100
                activeFocusOnTab: true
            }
            ListView {
                id: list
                width: page.width
                height: contentHeight
                interactive: false
                reuseItems: true
                cacheBuffer: 0
                model: 60
                displayMarginBeginning: -span.hiddenAbove
                displayMarginEnd: -span.hiddenBelow
                delegate: Rectangle {
                    required property int index
                    property bool pooled: false
                    objectName: "row" + index
                    width: ListView.view.width
                    height: 20
                    activeFocusOnTab: true
                    visible: !pooled
                    ListView.onPooled: pooled = true
                    ListView.onReused: pooled = false
                }
                ViewportSpan {
                    id: span
                    item: list
                    lead: 20
                }
                PositionTabOrder { container: list.contentItem }
            }
        }
    }
    KeepFocusInView { flickable: page }

    ListView {
        id: alone
        width: 100
        height: 50
        model: 3
        delegate: Item { width: 10; height: 10 }
        ViewportSpan { id: aloneSpan; item: alone; lead: 10 }
    }

    TestCase {
        name: "PageLists"
        when: windowShown

        function built(from, to) {
            const rows = []
            for (let i = from; i <= to; ++i)
                rows.push(list.itemAtIndex(i) !== null)
            return rows
        }

        function init() {
            page.contentY = 0
            above.height = 100
            wait(30)
        }

        function test_onlyTheRowsInViewAndTheLeadAreBuilt() {
            // The list starts 100 px down a 200 px view: rows 0–4 shown, row 5 the lead.
            compare(span.hiddenAbove, 0)
            compare(span.hiddenBelow, 1200 - 100 - 20)
            compare(built(0, 5), [true, true, true, true, true, true])
            verify(list.itemAtIndex(7) === null) // the view may add one row at its edge
            verify(list.itemAtIndex(59) === null)
        }

        function test_scrollingBuildsTheRowsThatComeIntoView() {
            page.contentY = 600 // rows 25–34 shown
            wait(30)
            compare(span.hiddenAbove, 500 - 20)
            compare(built(24, 35), [true, true, true, true, true, true, true, true, true, true, true, true])
            verify(list.itemAtIndex(22) === null)
            verify(list.itemAtIndex(37) === null)
        }

        function test_aMoveAboveTheListIsFollowed() {
            above.height = 180 // only row 0 shown, row 1 the lead
            wait(30)
            compare(built(0, 1), [true, true])
            verify(list.itemAtIndex(3) === null)
        }

        function test_withoutAScrollViewAroundNothingIsHidden() {
            compare(aloneSpan.hiddenAbove, 0)
            compare(aloneSpan.hiddenBelow, 0)
        }

        function test_tabWalksTheRowsInOrderAndScrollsThemIntoView() {
            above.forceActiveFocus()
            for (let i = 0; i < 40; ++i) {
                keyClick(Qt.Key_Tab)
                wait(20) // a frame between key presses, as a listener's
                const focused = root.Window.activeFocusItem
                compare(focused.objectName, "row" + i)
                const top = focused.mapToItem(page, 0, 0).y
                verify(top >= 0 && top + focused.height <= page.height, "row " + i + " out of view")
            }
            // Far down the list, rows made for the top have been reused below.
            verify(list.itemAtIndex(0) === null)
        }

        // Scrolled by the wheel while the keyboard is elsewhere, the rows are reused out of
        // order and left so; once the focus comes next to the list, Tab walks them in order.
        function test_tabWalksInOrderAfterAScrollWithoutTheFocus() {
            root.forceActiveFocus()
            for (let y = 0; y <= 700; y += 70) {
                page.contentY = y
                wait(20)
            }
            for (let y = 700; y >= 0; y -= 70) {
                page.contentY = y
                wait(20)
            }
            above.forceActiveFocus()
            for (let i = 0; i < 12; ++i) {
                keyClick(Qt.Key_Tab)
                wait(20)
                compare(root.Window.activeFocusItem.objectName, "row" + i)
            }
        }
    }
}
