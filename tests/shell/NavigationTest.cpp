// Routes, history, the window-title rule, blocked shortcuts and the update-check schedule.
#include "locale/CatalogReader.h"
#include "locale/LocaleStore.h"
#include "prefs/Preferences.h"
#include "shell/NavigationHistory.h"
#include "shell/Routes.h"
#include "shell/ShortcutBlocker.h"
#include "shell/UpdateChecks.h"
#include "shell/WindowTitle.h"
#include "shell/WindowTitleKeeper.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace zefo;

namespace {

// Follows an address through the shell: which screen and title key it maps to, how the history
// stores it, and which window title results. Further slots check which key combinations are
// blocked and when update checks start and show their mark. The helper here turns a history state
// into its list of addresses, so that a test can compare all entries at once. Each stateful slot
// builds its own objects, so the slots do not depend on one another. Within such a slot the order
// of calls matters, since each expectation rests on the moves before it.
QStringList paths(const NavigationState& state) {
    QStringList list;
    for (const Location& l : state.entries)
        list << l.address();
    return list;
}

} // namespace

class NavigationTest : public QObject {
    Q_OBJECT

private slots:
    void routeTable_data() {
        QTest::addColumn<QString>("path");
        // The enum travels as an int, so the column needs no metatype for RouteScreen.
        QTest::addColumn<int>("screen");
        QTest::addColumn<QString>("titleKey");
        QTest::addRow("overview") << "/overview" << int(RouteScreen::Overview)
                                  << "pages.overview.title";
        QTest::addRow("search") << "/search" << int(RouteScreen::Search) << "pages.search.title";
        QTest::addRow("library") << "/library" << int(RouteScreen::Library)
                                 << "pages.library.title";
        QTest::addRow("settings") << "/settings" << int(RouteScreen::Settings)
                                  << "pages.settings.title";
        // A trailing slash makes no difference to either lookup.
        QTest::addRow("profile with slash")
            << "/profile/" << int(RouteScreen::Profile) << "pages.profile.title";
        // An empty key means the page has no title of its own; the window title is then just the
        // product name.
        QTest::addRow("artist") << "/artist" << int(RouteScreen::Artist) << "";
        QTest::addRow("album") << "/album" << int(RouteScreen::Album) << "";
        QTest::addRow("playlist") << "/playlist" << int(RouteScreen::Playlist) << "";
        QTest::addRow("admin") << "/admin" << int(RouteScreen::Admin) << "pages.admin.title";
        QTest::addRow("login") << "/login" << int(RouteScreen::Login) << "";
        QTest::addRow("hand-off") << "/app-login" << int(RouteScreen::AppLogin) << "";
        // An unknown path falls back to the Overview screen but does not take over its title key.
        QTest::addRow("unknown shows the wave") << "/nothing" << int(RouteScreen::Overview) << "";
        QTest::addRow("case matters") << "/Search" << int(RouteScreen::Overview) << "";
    }
    void routeTable() {
        QFETCH(QString, path);
        QFETCH(int, screen);
        QFETCH(QString, titleKey);
        QCOMPARE(int(screenForPath(path)), screen);
        QCOMPARE(pageTitleKey(path), titleKey);
    }

    void rootIsReplacedByOverview() {
        NavigationHistory history(QStringLiteral("/"));
        QCOMPARE(paths(history.state()), QStringList{"/overview"});
        // The root is swapped for /overview as the history is built, not followed by it, so there
        // is nothing to go back to.
        QVERIFY(!history.state().canGoBack());
        history.route("/search");
        history.route("/");
        QCOMPARE(paths(history.state()), QStringList({"/overview", "/search", "/overview"}));
    }

    void pushReplaceBackForward() {
        NavigationHistory history;
        history.route("/library");
        history.route("/album?id=1");
        // Replacing overwrites the current entry: /album?id=1 disappears and the history stays at
        // three entries.
        history.route("/album?id=2", /*replace=*/true);
        QCOMPARE(paths(history.state()), QStringList({"/overview", "/library", "/album?id=2"}));
        QVERIFY(history.back());
        QCOMPARE(history.location().path, QString("/library"));
        QVERIFY(history.back());
        // At the oldest entry back() returns false and does not move, which is why one forward()
        // then reaches /library.
        QVERIFY(!history.back());
        QVERIFY(history.forward());
        QCOMPARE(history.location().path, QString("/library"));
        // A push after going back drops the entries ahead.
        history.route("/settings/");
        // The address is stored without its trailing slash, and /album?id=2, which lay ahead, is
        // gone.
        QCOMPARE(paths(history.state()), QStringList({"/overview", "/library", "/settings"}));
        QVERIFY(!history.forward());
    }

    void subscribersSeeEachMove() {
        NavigationHistory history;
        QStringList seen;
        // The callback writes to seen by reference, so the list must outlive the subscription.
        auto stop =
            history.store().subscribe([&](const NavigationState& now, const NavigationState&) {
                seen << now.location().address();
            });
        history.route("/search?q=a");
        history.back();
        history.route("/overview", true); // same location: no change
        stop.reset();
        // Two entries prove two things: subscribing does not report the current location, and
        // replacing an entry with the same address notifies nobody.
        QCOMPARE(seen, QStringList({"/search?q=a", "/overview"}));
    }

    void titleRule_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("playing");
        QTest::addColumn<QString>("track");
        QTest::addColumn<QString>("artist");
        QTest::addColumn<QString>("title");
        QTest::addRow("page") << "/library" << false << ""
                              << ""
                              << "ZEFO — library";
        QTest::addRow("query ignored") << "/profile?id=3" << false << ""
                                       << ""
                                       << "ZEFO — profile";
        QTest::addRow("page without title") << "/album?id=1" << false << ""
                                            << ""
                                            << "ZEFO";
        QTest::addRow("unknown path") << "/nothing" << false << ""
                                      << ""
                                      << "ZEFO";
        QTest::addRow("playing") << "/library" << true << "Song"
                                 << "Band"
                                 << "ZEFO — Song · Band";
        // Track details alone do not change the title; the playing flag must be set too.
        QTest::addRow("paused shows the page") << "/search" << false << "Song"
                                               << "Band"
                                               << "ZEFO — search";
        // A blank track title counts as none, so the page title is shown even during playback.
        QTest::addRow("playing without a title") << "/search" << true << " "
                                                 << "Band"
                                                 << "ZEFO — search";
        // Without an artist the separating dot is left out as well.
        QTest::addRow("playing without an artist") << "/search" << true << "Song"
                                                   << ""
                                                   << "ZEFO — Song";
    }
    void titleRule() {
        QFETCH(QString, path);
        QFETCH(bool, playing);
        QFETCH(QString, track);
        QFETCH(QString, artist);
        QFETCH(QString, title);
        // Stands in for the translations: it takes the middle part of the key and capitalises it,
        // so "pages.library.title" gives "Library". The rows expect "library", which shows that
        // windowTitle lowers the case itself.
        const auto english = [](const QString& key) {
            return key.section('.', 1, 1).replace(0, 1, key.section('.', 1, 1).left(1).toUpper());
        };
        QCOMPARE(windowTitle(path, {playing, track, artist}, english), title);
    }

    void titleFollowsPathLocaleAndTrack() {
        // Declared first so that it is destroyed last, after the preferences whose file lies in
        // it.
        QTemporaryDir dir;
        FilePreferences preferences(dir.filePath("prefs.ini"));
        LocaleStore locale(preferences, readCatalogs(bundledCatalogPaths()), "en-US");
        NavigationHistory history;
        WindowTitleKeeper keeper(history, locale);
        QCOMPARE(keeper.title(), QString("ZEFO — ") + locale.t("pages.overview.title").toLower());
        // The spy is attached after the first title is set, so only later changes are counted.
        QSignalSpy changed(&keeper, &WindowTitleKeeper::titleChanged);
        history.route("/nothing");
        QCOMPARE(keeper.title(), QString("ZEFO"));
        history.route("/settings");
        locale.setLocale("ru");
        QCOMPARE(keeper.title(), "ZEFO — " + locale.t("pages.settings.title").toLower());
        // Without this check the comparison above would also pass if setLocale had no effect,
        // since both sides would still be English.
        QVERIFY(keeper.title() != "ZEFO — settings");
        keeper.setNowPlaying({true, "Song", "Band"});
        QCOMPARE(keeper.title(), QString("ZEFO — Song · Band"));
        // One signal for each changed title: the unknown path, the settings page, the Russian text
        // and the playing track.
        QCOMPARE(changed.count(), 4);
    }

    void blockedShortcuts_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("inShell");
        QTest::addColumn<bool>("blocked");
        const int ctrl = Qt::ControlModifier;
        const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
        QTest::addRow("select all in shell") << int(Qt::Key_A) << ctrl << true << true;
        // Select all is blocked outside the shell too, whereas F5 and reload are blocked only
        // inside it.
        QTest::addRow("select all outside") << int(Qt::Key_A) << ctrl << false << true;
        QTest::addRow("F5") << int(Qt::Key_F5) << 0 << true << true;
        QTest::addRow("F5 outside") << int(Qt::Key_F5) << 0 << false << false;
        QTest::addRow("reload") << int(Qt::Key_R) << ctrl << true << true;
        QTest::addRow("reload outside") << int(Qt::Key_R) << ctrl << false << false;
        QTest::addRow("print") << int(Qt::Key_P) << ctrl << true << true;
        QTest::addRow("source") << int(Qt::Key_U) << ctrl << true << true;
        QTest::addRow("inspector") << int(Qt::Key_I) << ctrlShift << true << true;
        QTest::addRow("console") << int(Qt::Key_J) << ctrlShift << true << true;
        QTest::addRow("picker") << int(Qt::Key_C) << ctrlShift << true << true;
        // The modifiers must match: Ctrl+Shift+C is blocked, but plain Ctrl+C has to keep copying.
        QTest::addRow("copy stays") << int(Qt::Key_C) << ctrl << true << false;
        QTest::addRow("plain r") << int(Qt::Key_R) << 0 << true << false;
        QTest::addRow("search shortcut") << int(Qt::Key_K) << ctrl << true << false;
    }
    void blockedShortcuts() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, inShell);
        QFETCH(bool, blocked);
        QCOMPARE(isBlockedShortcut(key, Qt::KeyboardModifiers(modifiers), inShell), blocked);
    }

    void updateSchedule() {
        qint64 now = 0;
        // The clock is passed in and reads now by reference, so the test moves time by assignment
        // instead of waiting.
        UpdateChecks checks(true, [&now] { return now; });
        int started = 0;
        // Set before start(), which runs the first check at once.
        checks.setChecker([&] { ++started; });
        checks.start();
        QCOMPARE(started, 1); // one at once
        now = 599'000;
        checks.windowFocused();
        // 599'000 ms is one second short of the 600'000 ms limit; the next focus, at 600'001, is
        // just past it.
        QCOMPARE(started, 1); // within 10 minutes of the last start
        now = 600'001;
        checks.windowFocused();
        QCOMPARE(started, 2);
        // An automatic check reported by the update flow also counts as the last start.
        now = 1'000'000;
        // Records 1'000'000 as the last start. The focus at 1'300'000 comes only 300 seconds later
        // and starts nothing, although almost 700 seconds have passed since the checker last ran.
        checks.checkStarted();
        now = 1'300'000;
        checks.windowFocused();
        QCOMPARE(started, 2);
    }

    void updateStatusMarks() {
        // No clock is passed here, so the mark's lifetime runs in real time and this slot takes
        // about four seconds.
        UpdateChecks checks(true);
        QSignalSpy mark(&checks, &UpdateChecks::markChanged);
        checks.checkStarted();
        QVERIFY(checks.checking());
        checks.checkFinished("available");
        QVERIFY(!checks.checking());
        QCOMPARE(checks.mark(), UpdateMark::Unmarked); // only up_to_date and error are marked
        checks.checkStarted();
        checks.checkFinished("error");
        QCOMPARE(checks.mark(), UpdateMark::Error);
        // Stops a little short of the 4 seconds, leaving slack for a slow machine before the mark
        // is expected to go.
        QTest::qWait(3'600);
        QCOMPARE(checks.mark(), UpdateMark::Error); // shown for 4 s
        // Polls and returns as soon as the mark is cleared; the timeout is only the upper bound.
        QTRY_COMPARE_WITH_TIMEOUT(checks.mark(), UpdateMark::Unmarked, 4'500);
        // One change sets the error mark and one clears it. The "available" result and the starts
        // of checks add none.
        QCOMPARE(mark.count(), 2);
        checks.checkStarted();
        checks.checkFinished("up_to_date");
        QCOMPARE(checks.mark(), UpdateMark::UpToDate);
    }
};

QTEST_GUILESS_MAIN(NavigationTest)
#include "NavigationTest.moc"
