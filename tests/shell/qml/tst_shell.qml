import QtQuick
import QtTest
import Zefo.Foundation
import Zefo.TestSupport

Item {
    id: scene
    width: 1100
    height: 700

    ClientRoot {
        id: root
        anchors.fill: parent
    }

    TestCase {
        name: "Shell"
        when: windowShown

        function init() {
            Navigation.route("/overview")
            TestShell.setNowPlaying(false, "", "")
            TestShell.setAccount(false, "", "")
            scene.width = 1100
        }

        function test_unknown_path_selects_nothing_and_titles_zefo() {
            Navigation.route("/nothing")
            compare(Navigation.screen, RouteScreen.Overview)
            compare(WindowTitle.title, "ZEFO")
            compare(scene.Window.window.title, "ZEFO")
            const bar = findChild(root, "centerBar")
            compare(bar.selectedIndex, -1)
            Navigation.route("/library")
            compare(scene.Window.window.title, "ZEFO — library")
            compare(bar.selectedIndex, 1)
            TestShell.setNowPlaying(true, "Song", "Band")
            compare(scene.Window.window.title, "ZEFO — Song · Band")
        }

        function test_centre_bar_routes() {
            const bar = findChild(root, "centerBar")
            tryVerify(() => bar.measured)
            mouseClick(bar, bar.itemX[2] + bar.itemW[2] / 2, bar.height / 2)
            compare(Navigation.path, "/settings")
            compare(Navigation.canGoBack, true)
            Navigation.back()
            compare(Navigation.path, "/overview")
        }

        function test_profile_button_target_follows_the_token() {
            const profile = findChild(root, "profileButton")
            mouseClick(profile)
            compare(Navigation.path, "/login")
            // On /login only the window controls remain on the right.
            tryVerify(() => findChild(root, "profileButton") === null)
            TestShell.setAccount(true, "listener", "Listener")
            Navigation.route("/overview")
            tryVerify(() => findChild(root, "profileButton") !== null)
            mouseClick(findChild(root, "profileButton"))
            compare(Navigation.path, "/profile")
        }

        function test_project_menu_admin_entry_by_role() {
            const menu = findChild(root, "projectMenu")
            mouseClick(menu)
            verify(menu.open)
            tryVerify(() => findChild(menu, "updateItem").visible)
            verify(!findChild(menu, "adminItem").visible)
            TestShell.setAccount(true, "admin", "Admin")
            verify(findChild(menu, "adminItem").visible)
            keyClick(Qt.Key_Escape)
            verify(!menu.open)
        }

        function test_update_item_keeps_the_menu_open_and_marks_status() {
            const menu = findChild(root, "projectMenu")
            mouseClick(menu)
            tryVerify(() => findChild(menu, "updateItem").enabled)
            wait(300)
            const item = findChild(menu, "updateItem")
            mouseClick(item)
            verify(menu.open)
            TestShell.reportCheck("")
            verify(Updates.checking)
            TestShell.reportCheck("up_to_date")
            compare(Updates.mark, UpdateMark.UpToDate)
            mousePress(root, 600, 500)
            mouseRelease(root, 600, 500)
            verify(!menu.open)
        }

        function test_window_buttons_call_the_host() {
            TestHost.clear()
            const maximize = findChild(root, "maximizeButton")
            compare(maximize.label, "Maximize window")
            mouseClick(maximize)
            tryCompare(TestHost, "commands", ["toggle_maximize_window", "is_window_maximized"])
            tryCompare(maximize, "label", "Restore window")
            mouseClick(findChild(root, "minimizeButton"))
            tryVerify(() => TestHost.commands.indexOf("minimize_window") >= 0)
        }

        function test_narrow_layout_moves_navigation_to_the_bottom() {
            scene.width = 700
            tryVerify(() => findChild(root, "centerBar") === null)
            const bottom = findChild(root, "bottomBar")
            verify(bottom.visible)
            compare(bottom.values, ["/overview", "/search", "/library", "/settings"])
            Navigation.route("/search")
            compare(bottom.selectedIndex, 1)
        }

        function test_root_path_lands_on_overview() {
            Navigation.route("/library")
            Navigation.route("/")
            compare(Navigation.path, "/overview")
            Navigation.back()
            compare(Navigation.path, "/library")
        }
    }
}
