/*
 * Runs the host commands by name through a bridge against a real window and checks replies, window
 * state, link policy, deep-link events and the stored close behaviour. One setup slot attaches the
 * window and registers the commands on a shared bridge, and the slots after it rely on that.
 * Window and close-to-tray flag are shared too, so slots that change them put them back. The
 * deep-link slots build bridges of their own, which keeps their events and listeners apart from
 * the rest.
 */
#include "desktop/HostCommands.h"
#include "host/DeepLinks.h"
#include "host/HostBridge.h"
#include "host/HostState.h"
#include "host/LinkOpener.h"
#include "host/MainWindow.h"
#include "host/commands/DiscordCommands.h"
#include "host/commands/WindowCommands.h"
#include "prefs/Preferences.h"
#include "window/CloseBehaviourStore.h"

#include <QCoro/QCoroTask>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

using namespace zefo;
using namespace zefo::host;

// Stands in for the desktop's link opener, which starts whatever a link is given to.
class LinkOpenerStandIn : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    // Has to be a slot: QDesktopServices finds its handler by name through the meta-object.
    void open(const QUrl& url) { opened << url; }
};

// The host commands as the client calls them, against a real window on the offscreen
// platform.
class TestHostCommands : public QObject {
    Q_OBJECT

    HostState state_;
    HostBridge bridge_;
    // Built from state_, so it must stay declared after it; members are initialised in declaration
    // order.
    MainWindow main_{state_.closeToTray};
    QWindow window_;

    HostReply call(const QString& command, const QJsonObject& args = {}) {
        return bridge_.invoke(command, args);
    }

private Q_SLOTS:
    void initTestCase() {
        window_.setObjectName(QStringLiteral("main"));
        window_.resize(1100, 700);
        window_.show();
        // show() returns before the platform has exposed the window, so the setup waits before
        // anything acts on it.
        QVERIFY(QTest::qWaitForWindowExposed(&window_));
        main_.attach(&window_);
        registerWindowCommands(bridge_, main_, state_);
        registerDiscordCommands(bridge_, state_.discordPresence);
        // linkPolicy passes this same link to isAllowedLink; the two must stay equal, or its
        // predicate and command checks would test different policies.
        registerLinkOpener(bridge_, QStringLiteral("tg://resolve?domain=zefo_music"));
    }

    void toggleMaximiseTwiceReturnsToTheFirstState() {
        QCOMPARE(call("is_window_maximized").data, QJsonValue(false));
        QVERIFY(call("toggle_maximize_window").ok);
        // The new window state may arrive through the event loop after the reply, hence the
        // retrying compare.
        QTRY_COMPARE(call("is_window_maximized").data, QJsonValue(true));
        QVERIFY(call("toggle_maximize_window").ok);
        QTRY_COMPARE(call("is_window_maximized").data, QJsonValue(false));
    }

    void closeHidesWhileCloseToTrayIsOn() {
        window_.show();
        // Relies on close-to-tray being on by default, as no earlier slot sets it.
        QVERIFY(state_.closeToTray.load());
        QVERIFY(call("close_window").ok);
        QVERIFY(!window_.isVisible());
        main_.showMainWindow();
        QVERIFY(window_.isVisible());
        QVERIFY(!window_.windowStates().testFlag(Qt::WindowMinimized));
    }

    void closeMinimisesWithoutATray() {
        // Close-to-tray is still on here. Without a tray icon a hidden window could not be brought
        // back, so closing has to minimise instead.
        main_.setTrayAvailable(false);
        QVERIFY(call("close_window").ok);
        // A minimised QWindow still counts as visible, which tells this case apart from hiding.
        QVERIFY(window_.isVisible());
        QTRY_VERIFY(window_.windowStates().testFlag(Qt::WindowMinimized));
        main_.setTrayAvailable(true);
        main_.showMainWindow();
        QTRY_VERIFY(!window_.windowStates().testFlag(Qt::WindowMinimized));
    }

    void argumentErrorsNameTheArgumentAndTheCommand_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QJsonObject>("args");
        QTest::addColumn<QString>("argument");
        QTest::addRow("missing enabled") << "set_close_to_tray" << QJsonObject{} << "enabled";
        // The text "false" must be refused, not converted to a bool.
        QTest::addRow("enabled as text")
            << "set_close_to_tray" << QJsonObject{{"enabled", "false"}} << "enabled";
        QTest::addRow("track missing")
            << "discord_presence_set" << QJsonObject{{"appId", "123"}} << "track";
        // The empty track is incomplete as well, yet the error has to name appId.
        QTest::addRow("appId as number")
            << "discord_presence_set" << QJsonObject{{"appId", 123}, {"track", QJsonObject{}}}
            << "appId";
        // A complete, valid track, so that each row built from it has exactly one wrong field to
        // blame.
        const QJsonObject track{{"title", "Song"},
                                {"artist", "Band"},
                                {"duration_seconds", 200},
                                {"position_seconds", 0},
                                {"is_playing", true}};
        // Copies the valid track and changes one field, with Undefined meaning "leave it out". For
        // example, title with Undefined leaves four fields, while album with 7 adds a sixth.
        auto trackWith = [&track](const char* key, const QJsonValue& value) {
            QJsonObject changed = track;
            if (value.isUndefined())
                changed.remove(QLatin1String(key));
            else
                changed.insert(QLatin1String(key), value);
            return QJsonObject{{"appId", "123"}, {"track", changed}};
        };
        QTest::addRow("track without title")
            << "discord_presence_set" << trackWith("title", QJsonValue::Undefined) << "title";
        QTest::addRow("negative position")
            << "discord_presence_set" << trackWith("position_seconds", -1) << "position_seconds";
        // 4294967296 is 2^32, one more than an unsigned 32-bit integer holds; a plain narrowing
        // would wrap it to 0 and hide the error.
        QTest::addRow("duration past 32 bits")
            << "discord_presence_set" << trackWith("duration_seconds", 4294967296.0)
            << "duration_seconds";
        QTest::addRow("fractional duration")
            << "discord_presence_set" << trackWith("duration_seconds", 1.5) << "duration_seconds";
        QTest::addRow("is_playing as text")
            << "discord_presence_set" << trackWith("is_playing", "true") << "is_playing";
        // album is optional, as presenceWithoutDiscordIsNoFailure shows, but its type is still
        // checked when it is present.
        QTest::addRow("album as number")
            << "discord_presence_set" << trackWith("album", 7) << "album";
        QTest::addRow("url missing") << "open_url" << QJsonObject{} << "url";
    }
    void argumentErrorsNameTheArgumentAndTheCommand() {
        QFETCH(QString, command);
        QFETCH(QJsonObject, args);
        QFETCH(QString, argument);
        // Starts from a known value, so the last check catches a command that stores something
        // before it refuses; "enabled as text" read as false would show up there.
        state_.closeToTray.store(true);
        const HostReply reply = call(command, args);
        QVERIFY(!reply.ok);
        QVERIFY2(reply.error.contains(command) && reply.error.contains(argument),
                 qPrintable(reply.error));
        QVERIFY(state_.closeToTray.load()); // unchanged
    }

    void commandsOutsideTheSurfaceAreRefused() {
        const HostReply reply = call("process_exit");
        QVERIFY(!reply.ok);
        QVERIFY(reply.error.contains("not allowed"));
    }

    void presenceWithoutDiscordIsNoFailure() {
        // Zero is the lowest accepted duration and position, next to the refused -1 in the
        // argument rows.
        const QJsonObject track{{"title", "x"},
                                {"artist", "y"},
                                {"duration_seconds", 0},
                                {"position_seconds", 0},
                                {"is_playing", false}};
        QVERIFY(
            call("discord_presence_set", {{"appId", "1390000000000000000"}, {"track", track}}).ok);
        QVERIFY(call("discord_presence_clear").ok);
    }

    void linkPolicy_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("allowed");
        QTest::addRow("https") << "https://zefo.test/app-login?challenge=x" << true;
        QTest::addRow("http") << "http://127.0.0.1:8787/" << true;
        QTest::addRow("mailto") << "mailto:support@zefo.test" << true;
        QTest::addRow("tel") << "tel:+70000000000" << true;
        QTest::addRow("configured telegram") << "tg://resolve?domain=zefo_music" << true;
        QTest::addRow("other telegram channel") << "tg://resolve?domain=other" << false;
        // The configured link must match as a whole; beginning with it is not enough.
        QTest::addRow("telegram with suffix") << "tg://resolve?domain=zefo_music&x=1" << false;
        QTest::addRow("file") << "file:///etc/passwd" << false;
        QTest::addRow("javascript") << "javascript:alert(1)" << false;
        QTest::addRow("own scheme") << "zefo://auth?code=1" << false;
        // The policy judges the raw text: it neither trims spaces nor folds case, although QUrl
        // itself would lower the scheme.
        QTest::addRow("leading space") << " https://zefo.test" << false;
        QTest::addRow("upper-case scheme") << "HTTPS://zefo.test" << false;
    }
    void linkPolicy() {
        QFETCH(QString, url);
        QFETCH(bool, allowed);
        QCOMPARE(isAllowedLink(url, QStringLiteral("tg://resolve?domain=zefo_music")), allowed);
        // Refused links also go through the command. Allowed ones stop at the predicate, since
        // open_url would hand them to the real desktop.
        if (!allowed) {
            const HostReply reply = call("open_url", {{"url", url}});
            QVERIFY(!reply.ok);
            QVERIFY(reply.error.contains("not allowed"));
        }
    }

    void deepLinks() {
        HostBridge bridge;
        DeepLinks links(bridge,
                        {"--flag", "zefo://auth?code=ab12", "https://x.test", "ZEFO://auth"});
        // Arguments that are not zefo links are dropped, order is kept, and the scheme matches in
        // either case while the text stays as it was given.
        QCOMPARE(bridge.invoke("current_deep_links", {}).data,
                 QJsonValue(QJsonArray{"zefo://auth?code=ab12", "ZEFO://auth"}));

        QList<QJsonValue> events;
        auto unsubscribe =
            bridge.subscribe(kDeepLinkEvent, [&](const QJsonValue& payload) { events << payload; });
        links.deliver({"zefo://auth?code=1", "/tmp", "zefo://auth?code=2"});
        links.deliver({"nothing here"});
        // Two deliveries make one event: the first carries both its links in one array, the second
        // has no link and raises nothing. The count is read without waiting, so delivery to a
        // present listener must be immediate.
        QCOMPARE(events.size(), 1);
        QCOMPARE(events.first(),
                 QJsonValue(QJsonArray{"zefo://auth?code=1", "zefo://auth?code=2"}));
        // Resetting the handle ends the subscription, so the link with code=3 no longer adds to
        // the count.
        unsubscribe.reset();
        links.deliver({"zefo://auth?code=3"});
        QCOMPARE(events.size(), 1);

        HostBridge empty;
        DeepLinks none(empty, {});
        // Without links the answer is null, not an empty array.
        QCOMPARE(empty.invoke("current_deep_links", {}).data, QJsonValue(QJsonValue::Null));
    }

    // A later launch that comes while the client is still starting (before it listens) is
    // handed to the client once it does, once, in the order the launches came.
    // Opening the Telegram link "succeeds" wherever an opener starts; it counts only where the
    // desktop has a handler for tg links, and fails otherwise so that the client opens the
    // channel's web link instead.
    void theTelegramLinkNeedsATelegramApp_data() {
        QTest::addColumn<bool>("installed");
        QTest::addRow("no Telegram app") << false;
        QTest::addRow("Telegram app installed") << true;
    }
    void theTelegramLinkNeedsATelegramApp() {
        QFETCH(bool, installed);
        // All four XDG search paths are pointed into this folder, so handlers installed on the
        // machine running the test cannot decide the result.
        QTemporaryDir desktop;
        QList<std::pair<QByteArray, QByteArray>> saved;
        for (const char* name :
             {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_DIRS"}) {
            // qgetenv gives a null array for an unset variable and an empty one for a variable set
            // to nothing; the restore below uses that difference to unset or set it.
            saved.append({name, qgetenv(name)});
            const QString dir = desktop.filePath(QString::fromLatin1(name));
            QVERIFY(QDir().mkpath(dir + "/applications"));
            qputenv(name, dir.toLocal8Bit());
        }
        // A failing check returns from the slot early, so the restore is tied to the scope.
        // Declared after the folder, it runs before the folder is removed.
        const auto restore = qScopeGuard([&saved] {
            for (const auto& [name, value] : saved)
                value.isNull() ? qunsetenv(name) : qputenv(name, value);
        });
        if (installed) {
            QFile entry(desktop.filePath("XDG_DATA_HOME/applications/telegram-test.desktop"));
            QVERIFY(entry.open(QIODevice::WriteOnly));
            entry.write("[Desktop Entry]\nType=Application\nName=Telegram\nExec=true %u\n"
                        "MimeType=x-scheme-handler/tg;\n");
            // Closing writes the entry out before xdg-mime, a separate process, looks for it.
            entry.close();
            // Exit code 0 also proves that xdg-mime could be started, as execute() returns a
            // negative value otherwise.
            QCOMPARE(QProcess::execute("xdg-mime",
                                       {"default", "telegram-test.desktop", "x-scheme-handler/tg"}),
                     0);
        }
        LinkOpenerStandIn opener;
        // Registered in both rows, so an opener is there either way and the desktop's handler
        // entry alone makes the difference.
        QDesktopServices::setUrlHandler("tg", &opener, "open");
        // Declared after opener, so the handler is removed before the object it points to is
        // destroyed.
        const auto unset = qScopeGuard([] { QDesktopServices::unsetUrlHandler("tg"); });
        const QString link = "tg://resolve?domain=zefo_music";
        const HostReply reply = call("open_url", {{"url", link}});
        QCOMPARE(reply.ok, installed);
        // Without a Telegram app the link must not even reach the opener, besides the reply being
        // a failure.
        QCOMPARE(opener.opened, installed ? QList<QUrl>{QUrl(link)} : QList<QUrl>{});
    }

    void linksOfALaunchBeforeTheClientListensWaitForIt() {
        HostBridge bridge;
        DeepLinks links(bridge, {});
        links.deliver({"zefo://auth?code=1"});
        links.deliver({"zefo://auth?code=2"});

        QList<QJsonValue> events;
        auto client =
            bridge.subscribe(kDeepLinkEvent, [&](const QJsonValue& payload) { events << payload; });
        QTRY_COMPARE(events.size(), 2);
        // The waiting launches stay two events in their order and are not merged into one array.
        QCOMPARE(events, (QList<QJsonValue>{QJsonArray{"zefo://auth?code=1"},
                                            QJsonArray{"zefo://auth?code=2"}}));
        QList<QJsonValue> late;
        auto another =
            bridge.subscribe(kDeepLinkEvent, [&](const QJsonValue& payload) { late << payload; });
        links.deliver({"zefo://auth?code=3"});
        // Leaves time for a wrong repeat to show. The first listener should end with three events,
        // and the later one with just the new link, as the waiting ones were already handed out.
        QTest::qWait(50);
        QCOMPARE(events.size(), 3);
        QCOMPARE(late, QList<QJsonValue>{QJsonArray{"zefo://auth?code=3"}});
    }

    void closeBehaviourReachesTheHost_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("closeCompletely");
        // Just the exact text "true" means closing completely; "TRUE", "1" and a missing value
        // fall back to false.
        QTest::addRow("true") << "true" << true;
        QTest::addRow("false") << "false" << false;
        QTest::addRow("upper-case") << "TRUE" << false;
        QTest::addRow("one") << "1" << false;
        QTest::addRow("missing") << QString() << false;
    }
    void closeBehaviourReachesTheHost() {
        QFETCH(QString, stored);
        QFETCH(bool, closeCompletely);
        QTemporaryDir dir;
        FilePreferences prefs(dir.filePath("preferences.ini"));
        // A null string marks the "missing" row, where the key is never written.
        if (!stored.isNull())
            prefs.set(CloseBehaviourStore::kPreferenceKey, stored);
        // Beginning at the opposite value means the compare below can pass only if the store
        // really sends its setting to the host. For stored "true" the flag starts as true and has
        // to become false.
        state_.closeToTray.store(!closeCompletely ? false : true); // the opposite of the goal
        HostCommands commands(&bridge_);
        CloseBehaviourStore store(prefs, &commands, true);
        QCOMPARE(store.state().closeCompletely, closeCompletely);
        // The two settings are inverses: closing completely means not closing to the tray. The
        // command may finish later, so the check retries.
        QTRY_COMPARE(state_.closeToTray.load(), !closeCompletely);

        store.setCloseCompletely(!closeCompletely);
        QTRY_COMPARE(state_.closeToTray.load(), closeCompletely);
        QCOMPARE(prefs.get(CloseBehaviourStore::kPreferenceKey),
                 !closeCompletely ? QStringLiteral("true") : QStringLiteral("false"));
        // Puts the shared flag back on for whatever slot runs next.
        state_.closeToTray.store(true);
    }

    void throwingLayerCarriesTheFailureText() {
        // orThrow turns a failed reply into an exception and unwraps a successful one to its data.
        QVERIFY_THROWS_EXCEPTION(HostCommandError,
                                 HostCommands::orThrow(HostReply::failure("window not found")));
        QCOMPARE(HostCommands::orThrow(HostReply::success(true)), QJsonValue(true));
    }
};

// QWindow needs a GUI application object, which this macro creates and QTEST_GUILESS_MAIN would
// not.
QTEST_MAIN(TestHostCommands)
#include "tst_host_commands.moc"
