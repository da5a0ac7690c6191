import QtQuick
import QtTest
import Zefo.Foundation
import Zefo.TestSupport

// The update banner over the update flow, with the host's updater played by TestHost.
Item {
    id: scene
    width: 600
    height: 300

    UpdateBanner {
        id: banner
        x: 20
        y: 20
    }

    TestCase {
        name: "UpdateBanner"
        when: windowShown

        function checkNow() {
            UpdateFlow.check()
            tryVerify(() => !Updates.checking)
        }
        function text(name) { return findChild(banner, name).text }
        function shown(name) { return findChild(banner, name).visible }

        function test_1_offer_later_and_return() {
            TestHost.offeredVersion = "1.2.3"
            UpdateFlow.check()
            tryCompare(UpdateFlow, "status", UpdateStatus.Available)
            tryCompare(banner, "opacity", 1)
            compare(banner.Accessible.role, Accessible.StatusBar)
            compare(text("updateTitle"), "ZEFO 1.2.3 is out")
            compare(text("updateSubtitle"), "Takes a minute, the app restarts on its own")
            verify(shown("updateInstallButton") && shown("updateLaterButton"))
            verify(!shown("updateProgressRow"))

            mouseClick(findChild(banner, "updateLaterButton"))
            verify(!UpdateFlow.bannerVisible)
            tryCompare(banner, "visible", false)
            // Just under 3 hours: a check keeps it hidden; at 3 hours the next check shows it.
            TestShell.advanceClock(3 * 3600 * 1000 - 1)
            checkNow()
            verify(!UpdateFlow.bannerVisible)
            TestShell.advanceClock(1)
            checkNow()
            verify(UpdateFlow.bannerVisible)
            tryCompare(banner, "opacity", 1)

            // "Later" holds for that version only.
            mouseClick(findChild(banner, "updateLaterButton"))
            verify(!UpdateFlow.bannerVisible)
            TestHost.offeredVersion = "1.2.4"
            checkNow()
            verify(UpdateFlow.bannerVisible)
            compare(text("updateTitle"), "ZEFO 1.2.4 is out")
        }

        function test_2_progress_failure_and_indeterminate() {
            tryCompare(banner, "opacity", 1)
            mouseClick(findChild(banner, "updateInstallButton"))
            compare(UpdateFlow.status, UpdateStatus.Downloading)
            compare(text("updateTitle"), "Installing the update")
            compare(text("updateSubtitle"), "The app will restart when it's done")
            verify(shown("updateProgressRow"))
            verify(!shown("updateInstallButton"))

            TestHost.progress("Started", 1000)
            TestHost.progress("Progress", 420)
            compare(text("updatePercent"), "42%")
            const bar = findChild(banner, "updateProgressBar")
            const fill = findChild(banner, "updateProgressFill")
            tryVerify(() => Math.abs(fill.width - bar.width * 0.42) < 1)
            TestHost.progress("Progress", 700) // more than announced: never beyond 100 %
            compare(text("updatePercent"), "100%")
            tryVerify(() => Math.abs(fill.width - bar.width) < 1)

            // A failing installation: the offer again, with its reason and both buttons.
            TestHost.finishInstall("The update was signed with another key")
            tryCompare(UpdateFlow, "status", UpdateStatus.Available)
            verify(shown("updateInstallButton") && shown("updateLaterButton"))
            compare(text("updateError"), "The update was signed with another key")
            verify(shown("updateError"))

            // Without an announced size: an endless stripe and no percentage.
            mouseClick(findChild(banner, "updateInstallButton"))
            TestHost.progress("Started", -1)
            TestHost.progress("Progress", 300)
            compare(UpdateFlow.progress, -1)
            compare(text("updatePercent"), "")
            verify(shown("updateProgressStripe"))
            verify(!shown("updateProgressFill"))
            verify(!shown("updateError"))
        }
    }
}
