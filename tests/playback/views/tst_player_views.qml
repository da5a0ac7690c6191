import QtQuick
import QtTest
import Zefo.Foundation
import Zefo.Playback
import Zefo.Catalogue
import Zefo.TestSupport

// The player views over the real music stores: which bar shows, the compact bar, the order
// in which one popover replaces another, the outside-press and track-change rules, Escape on
// the full-screen player, the dock's published height, "Not for me" in the wave, and the
// wave page's list of track rows.
Item {
    id: root
    width: 1200
    height: 720

    // Stands in for the main layout: the dock publishes its height here.
    Item {
        id: shell
        readonly property real defaultPlayerBarHeight: 4.5 * Theme.rem
        property real playerBarHeight: defaultPlayerBarHeight
    }

    PlayerLayer {
        id: layer
        anchors.fill: parent
        shell: shell
    }
    readonly property PlayerBar bar: findChild(layer, "playerBar")
    readonly property FullScreenPlayer fullScreen: findChild(layer, "fullScreenPlayer")

    function findChild(item, name) {
        if (!item)
            return null
        if (item.objectName === name)
            return item
        const kids = item.children
        for (let i = 0; i < kids.length; ++i) {
            const found = findChild(kids[i], name)
            if (found)
                return found
        }
        return null
    }

    Component {
        id: wavePage
        WavePage {}
    }

    TestCase {
        name: "PlayerViews"
        when: windowShown

        function init() {
            root.width = 1200
            PlayerViews.setStyle(PlayerStyle.Classic)
            PlayerViews.closeNowPlaying()
            TestPlayer.setLyricsOpen(false)
            TestPlayer.play(3, false)
            tryCompare(root.fullScreen, "visible", false)
        }
        function cleanup() {
            TestPlayer.stop()
        }

        function shownBar() { return root.bar.shown }

        function test_barChoice_data() {
            return [
                { tag: "classic wide", style: PlayerStyle.Classic, width: 1200, kind: PlayerBarKind.Classic },
                { tag: "pill at 800", style: PlayerStyle.Pill, width: 800, kind: PlayerBarKind.Dock },
                { tag: "pill at 799", style: PlayerStyle.Pill, width: 799, kind: PlayerBarKind.Classic },
                { tag: "card at 800", style: PlayerStyle.Card, width: 800, kind: PlayerBarKind.Dock },
                { tag: "card_left at 799", style: PlayerStyle.CardLeft, width: 799, kind: PlayerBarKind.Classic },
            ]
        }
        function test_barChoice(data) {
            PlayerViews.setStyle(data.style)
            root.width = data.width
            compare(root.bar.kind, data.kind)
            tryVerify(() => shownBar() !== null)
            compare(findChild(shownBar(), "classicBar") !== null, data.kind === PlayerBarKind.Classic)
            compare(findChild(shownBar(), "dockStack") !== null, data.kind === PlayerBarKind.Dock)
            // Narrowed and widened again, the chosen dock returns.
            root.width = 1200
            compare(root.bar.kind, data.style === PlayerStyle.Classic ? PlayerBarKind.Classic : PlayerBarKind.Dock)
        }

        function test_noBarWithoutTrack() {
            TestPlayer.stop()
            compare(root.bar.kind, PlayerBarKind.Hidden)
            compare(shownBar(), null)
        }

        function test_compactBar_data() {
            return [
                { tag: "620 is compact", width: 620, compact: true },
                { tag: "621 is not", width: 621, compact: false },
            ]
        }
        function test_compactBar(data) {
            root.width = data.width
            const classic = shownBar()
            compare(classic.compact, data.compact)
            compare(findChild(classic, "moreButton").visible, !data.compact)
            compare(findChild(classic, "queueButton").visible, !data.compact)
            compare(findChild(classic, "shuffleButton").visible, !data.compact)
            compare(findChild(classic, "repeatButton").visible, !data.compact)
            compare(findChild(classic, "seekSlider").visible, !data.compact)
            const line = findChild(classic, "compactSeekSlider")
            compare(line.visible, data.compact)
            if (data.compact) {
                compare(line.trackHeight, 2)
                // Along the bar's bottom edge.
                const face = findChild(classic, "classicBar")
                compare(line.y + line.height, face.height)
            }
        }

        // The queue pressed while the menu is open: the menu closes first, and the queue
        // opens only once the closing motion has ended.
        function test_popoverReplacement() {
            const classic = shownBar()
            const popover = classic.popover
            const panel = classic.panel
            const events = []
            // Each change of the open kind; for the queue, how far the menu's panel was still
            // open at that moment.
            const onChanged = () => events.push(popover.open === PopoverKind.Queue
                                                ? "queue at " + panel.openHeight
                                                : popover.open === PopoverKind.More ? "more" : "")
            popover.changed.connect(onChanged)
            mouseClick(findChild(classic, "moreButton"))
            compare(popover.open, PopoverKind.More)
            tryVerify(() => panel.openHeight > 0 && panel.openHeight === panel.contentHeight)
            mouseClick(findChild(classic, "queueButton"))
            compare(popover.open, PopoverKind.Nothing)
            compare(popover.pending, PopoverKind.Queue)
            verify(panel.showing) // still closing
            compare(panel.children.length > 0, true)
            tryCompare(popover, "open", PopoverKind.Queue)
            verify(findChild(classic, "artistEntry") === null) // the menu left with its motion
            popover.changed.disconnect(onChanged)
            compare(events.filter((e, i) => i === 0 || e !== events[i - 1]),
                    ["more", "", "queue at 0"])
            // Its own button closes it.
            mouseClick(findChild(classic, "queueButton"))
            compare(popover.open, PopoverKind.Nothing)
            tryVerify(() => !panel.showing)
        }

        function test_outsidePressCloses() {
            const classic = shownBar()
            mouseClick(findChild(classic, "moreButton"))
            compare(classic.popover.open, PopoverKind.More)
            mouseClick(root, 600, 100)
            compare(classic.popover.open, PopoverKind.Nothing)
        }

        function test_trackChange_data() {
            return [
                { tag: "the menu closes", kind: PopoverKind.More, button: "moreButton", after: PopoverKind.Nothing },
                { tag: "the queue stays", kind: PopoverKind.Queue, button: "queueButton", after: PopoverKind.Queue },
            ]
        }
        function test_trackChange(data) {
            const classic = shownBar()
            mouseClick(findChild(classic, data.button))
            compare(classic.popover.open, data.kind)
            const before = TestPlayer.currentId
            TestPlayer.next()
            verify(TestPlayer.currentId !== before)
            compare(classic.popover.open, data.after)
        }

        // The pill dock has one popover: "Queue" heads its menu and switches it in place.
        function test_pillMenuSwitchesToTheQueue() {
            PlayerViews.setStyle(PlayerStyle.Pill)
            tryVerify(() => findChild(shownBar(), "dockStack") !== null)
            const dock = shownBar()
            mouseClick(findChild(dock, "moreButton"))
            compare(dock.popover.open, PopoverKind.More)
            const panel = findChild(dock, "optionsPopover")
            tryVerify(() => panel.openHeight > 0 && panel.openHeight === panel.contentHeight)
            mouseClick(findChild(dock, "queueEntry"))
            compare(dock.popover.open, PopoverKind.Queue)
            compare(dock.popover.pending, PopoverKind.Nothing)
            tryVerify(() => findChild(dock, "queueEntry") === null)
            // The options button closes whatever the popover shows.
            mouseClick(findChild(dock, "moreButton"))
            compare(dock.popover.open, PopoverKind.Nothing)
        }

        function test_escapeClosesFullScreen() {
            mouseClick(findChild(shownBar(), "expandButton"))
            verify(PlayerViews.isNowPlayingOpen)
            tryCompare(root.fullScreen, "opacity", 1)
            keyClick(Qt.Key_Escape)
            verify(!PlayerViews.isNowPlayingOpen)
            tryCompare(root.fullScreen, "visible", false)
        }

        // Any link in the full-screen player routes and closes it.
        function test_linkClosesFullScreen_data() {
            return [
                { tag: "title", link: "fullScreenTitle", path: "/album" },
                { tag: "album", link: "fullScreenAlbum", path: "/album" },
            ]
        }
        function test_linkClosesFullScreen(data) {
            Navigation.route("/library")
            PlayerViews.openNowPlaying()
            tryCompare(root.fullScreen, "opacity", 1)
            mouseClick(findChild(root.fullScreen, data.link))
            compare(Navigation.path, data.path)
            compare(Navigation.queryValue("title"), "Night Ferries")
            verify(!PlayerViews.isNowPlayingOpen)
        }

        function test_moreMenuGoesToTheArtist() {
            Navigation.route("/library")
            const classic = shownBar()
            mouseClick(findChild(classic, "moreButton"))
            tryVerify(() => classic.panel.openHeight > 0 && classic.panel.openHeight === classic.panel.contentHeight)
            mouseClick(findChild(classic, "artistEntry"))
            compare(Navigation.path, "/artist")
            compare(Navigation.queryValue("name"), "Lantern Hall")
            compare(classic.popover.open, PopoverKind.Nothing)
        }

        function test_fullScreenClosesWithoutTrack() {
            PlayerViews.openNowPlaying()
            TestPlayer.stop()
            verify(!PlayerViews.isNowPlayingOpen)
            tryCompare(root.fullScreen, "visible", false)
        }

        function test_lyricsButtonOpensBoth() {
            mouseClick(findChild(shownBar(), "lyricsButton"))
            verify(PlayerViews.isNowPlayingOpen)
            verify(Lyrics.isOpen)
            verify(PlayerViews.lyricsButtonActive)
            tryVerify(() => findChild(root.fullScreen, "fullScreenLyrics").visible)
        }

        function test_dockPublishesItsHeight() {
            PlayerViews.setStyle(PlayerStyle.Card)
            tryVerify(() => findChild(shownBar(), "dockStack") !== null)
            const stack = findChild(shownBar(), "dockStack")
            tryVerify(() => stack.height > shell.defaultPlayerBarHeight)
            compare(shell.playerBarHeight, stack.height)
            const cardHeight = stack.height
            // The pill has no card: lower, and published again.
            PlayerViews.setStyle(PlayerStyle.Pill)
            tryVerify(() => findChild(shownBar(), "dockStack") !== null
                      && findChild(shownBar(), "playerCard").visible === false)
            tryVerify(() => stack.height < cardHeight)
            tryCompare(shell, "playerBarHeight", stack.height)
            // Narrowed to the classic bar, the default comes back.
            root.width = 700
            compare(shell.playerBarHeight, shell.defaultPlayerBarHeight)
            root.width = 1200
            tryVerify(() => shell.playerBarHeight !== shell.defaultPlayerBarHeight)
            TestPlayer.stop()
            compare(shell.playerBarHeight, shell.defaultPlayerBarHeight)
        }

        function test_notForMeInTheWave_data() {
            return [
                { tag: "classic", style: PlayerStyle.Classic },
                { tag: "card", style: PlayerStyle.Card },
                { tag: "full screen", style: -1 },
            ]
        }
        function test_notForMeInTheWave(data) {
            TestPlayer.play(3, true)
            let view
            if (data.style < 0) {
                PlayerViews.openNowPlaying()
                view = root.fullScreen
                tryCompare(view, "opacity", 1)
            } else {
                PlayerViews.setStyle(data.style)
                tryVerify(() => shownBar() !== null)
                view = shownBar()
            }
            const dislike = findChild(view, "dislikeButton")
            verify(dislike !== null)
            compare(findChild(view, "shuffleButton"), null)
            compare(dislike.label, "Not for me")
            const before = TestPlayer.currentId
            mouseClick(dislike)
            tryVerify(() => TestPlayer.currentId !== before)
            tryVerify(() => !Wave.loading)
            // Outside the wave, shuffle is back.
            TestPlayer.play(3, false)
            tryVerify(() => findChild(view, "shuffleButton") !== null)
            compare(findChild(view, "dislikeButton"), null)
        }

        // The wave page lists the feed as catalogue track rows: a row starts the wave from
        // its track; in the wave the current row toggles play.
        function test_wavePageRowsStartTheWave() {
            TestPlayer.stop()
            const page = createTemporaryObject(wavePage, root, { width: 900 })
            tryVerify(() => Wave.tracks.count > 3, 10000)
            const rowsShown = () => {
                const rows = []
                const visit = item => {
                    if (item.hasOptions !== undefined && item.hoverEngages !== undefined)
                        rows.push(item)
                    for (let i = 0; i < item.children.length; ++i)
                        visit(item.children[i])
                }
                visit(page)
                return rows
            }
            compare(rowsShown().length, Wave.tracks.count)
            verify(rowsShown().every(row => !row.current))
            const third = rowsShown()[2]
            const title = third.title
            verify(title !== "")
            compare(findChild(third, "title").text, title)
            mouseClick(third)
            tryCompare(Player, "title", title, 10000)
            const id = TestPlayer.currentId
            tryVerify(() => Wave.upNext && rowsShown().length > 0 && rowsShown()[0].current
                            && rowsShown()[0].title === title, 10000)
            // Once the start and the wave's first extension have settled, the rows stay.
            tryVerify(() => !Wave.starting && !Wave.loading, 10000)
            wait(300)
            const current = rowsShown()[0]
            verify(current.current)
            const callsBefore = TestPlayer.outputCalls().length
            mouseClick(current)
            tryVerify(() => TestPlayer.outputCalls().slice(callsBefore).includes("toggle"))
            compare(TestPlayer.outputCalls().slice(callsBefore).filter(c => c.startsWith("start")), [])
            compare(TestPlayer.currentId, id)
        }

        function test_wheelOverTheVolumeGroup() {
            TestPlayer.setVolume(0.5)
            const group = findChild(shownBar(), "muteButton").parent
            mouseWheel(group, group.width / 2, group.height / 2, 0, 120)
            tryVerify(() => Math.abs(Player.volume - 0.52) < 1e-6)
            mouseWheel(group, group.width / 2, group.height / 2, 0, -240)
            tryVerify(() => Math.abs(Player.volume - 0.48) < 1e-6)
        }

        // A failure is said where the artist line stands, in the user's language for the
        // player's own texts and as it came for a service's; the next track clears it.
        function test_failureIsShown_data() {
            return [
                { tag: "load, en", message: "Трек не удалось загрузить", locale: "en", shown: "Couldn't load the track" },
                { tag: "load, ja", message: "Трек не удалось загрузить", locale: "ja", shown: "曲を読み込めませんでした" },
                { tag: "sign in, ru", message: "Войдите, чтобы слушать", locale: "ru", shown: "Войдите, чтобы слушать" },
                { tag: "no output, en", message: "Нет устройства вывода звука", locale: "en", shown: "No audio output device" },
                { tag: "service message", message: "Stream link expired", locale: "en", shown: "Stream link expired" },
            ]
        }
        // Every failure line of the player views (the full screen's too, while closed).
        function failureLines(item, found) {
            if (item.objectName === "playerFailure")
                found.push(item)
            for (let i = 0; i < item.children.length; ++i)
                failureLines(item.children[i], found)
            return found
        }
        function test_failureIsShown(data) {
            I18n.setLocale(data.locale)
            const lines = failureLines(layer, [])
            verify(lines.length >= 2, "the bar and the full-screen player")
            for (const line of lines)
                compare(line.text, "", "nothing to say yet")
            TestPlayer.fail(data.message)
            for (const line of lines) {
                compare(line.text, data.shown)
                compare(line.Accessible.name, data.shown)
            }
            verify(lines.some(line => line.visible), "shown in the bar")
            TestPlayer.next()
            for (const line of lines)
                compare(line.text, "", "cleared by the next track")
            I18n.setLocale("en")
        }

        function test_moreMenuCopyTitle() {
            const classic = shownBar()
            mouseClick(findChild(classic, "moreButton"))
            tryVerify(() => findChild(classic, "copyEntry") !== null && classic.panel.openHeight === classic.panel.contentHeight)
            const copy = findChild(classic, "copyEntry")
            mouseClick(copy)
            compare(copy.text, "Copied")
            compare(classic.popover.open, PopoverKind.More) // stays open for 800 ms
            tryCompare(classic.popover, "open", PopoverKind.Nothing, 3000)
        }
    }
}
