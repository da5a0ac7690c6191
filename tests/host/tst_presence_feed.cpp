// The presence feed and the Discord status switch over a real player store and the real
// host bridge: what is sent when, and what the switch keeps.
#include "FakeDiscord.h"
#include "PlayerRig.h"
#include "TrackBuilders.h"
#include "account/AccountSnapshot.h"
#include "app/ClientFollows.h"
#include "desktop/HostCommands.h"
#include "host/HostBridge.h"
#include "host/commands/DiscordCommands.h"
#include "host/commands/DiscordPresence.h"
#include "player/PlayerAccountWiring.h"
#include "presence/DiscordStatusObject.h"
#include "presence/DiscordStatusStore.h"
#include "presence/PresenceFeed.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace zefo;
using namespace std::chrono_literals;

namespace {

// Handed to every store below; storedSwitch expects it back from the state even when the
// preferences hold a different id.
const QString kAppId = QStringLiteral("1390000000000000000");

// The host as the client sees it, with every presence command written down as
// "set <title> <position> playing|paused" or "clear" before the real bridge takes it.
class RecordingHost : public HostChannel {
public:
    explicit RecordingHost(host::HostBridge& bridge)
        : bridge_(bridge) {}
    // takeCalls() empties this log, while `tracks` keeps growing, so tracks.last() can still be
    // read after the calls have been taken.
    QStringList calls;
    QList<QJsonObject> tracks;

    // Logs first, then forwards. Commands other than the two presence ones pass through unlogged,
    // and the caller always gets the bridge's own reply.
    HostReply invoke(const QString& command, const QJsonObject& args) override {
        if (command == QStringLiteral("discord_presence_clear")) {
            calls << QStringLiteral("clear");
        } else if (command == QStringLiteral("discord_presence_set")) {
            const QJsonObject track = args.value("track").toObject();
            tracks << track;
            // toInteger() gives 0 for a missing or fractional number, so "set Song 0" in the log
            // can also mean that no whole position was sent.
            calls << QStringLiteral("set %1 %2 %3")
                         .arg(track.value("title").toString())
                         .arg(track.value("position_seconds").toInteger())
                         .arg(track.value("is_playing").toBool() ? "playing" : "paused");
        }
        return bridge_.invoke(command, args);
    }
    Subscription subscribe(const QString& event, EventHandler handler) override {
        return bridge_.subscribe(event, std::move(handler));
    }

private:
    // Not owned: the bridge has to outlive this wrapper, which FeedRig ensures by declaring it
    // first.
    host::HostBridge& bridge_;
};

// A player, the switch and the feed, wired as the composition root wires them; the bridge
// behind them talks to `socket` (nothing there unless a test puts a fake Discord there).
struct FeedRig {
    // Member order matters. Each member may refer only to those above it, and destruction runs
    // upwards: `follow` goes first, then the feed, the store and the player, and the bridge last.
    host::HostBridge bridge;
    host::DiscordPresence presence;
    RecordingHost host{bridge};
    HostCommands commands{&host};
    PlayerRig player;
    DiscordStatusStore status{player.preferences, kAppId};
    PresenceFeed feed{status, &commands};
    Subscription follow;

    // The commands are registered in the body, when bridge and presence both exist. Nothing is
    // sent before mount(), so no call can come too early.
    explicit FeedRig(const QString& socket)
        : presence(options(socket)) {
        host::registerDiscordCommands(bridge, presence);
    }
    // Static because it runs in the initializer list, before the rig is complete.
    static host::DiscordPresence::Options options(const QString& socket) {
        host::DiscordPresence::Options o;
        // Captures the path by value: the callback stays in the options after the caller's string
        // may be gone.
        o.endpoints = [socket] { return QStringList{socket}; };
        // A short window keeps the rate limit from holding frames back for long; the session test
        // runs with the default instead.
        o.window = 200ms;
        return o;
    }
    // Following the player already sends a call for its present state, so tests take that call
    // before they look at later ones. The subscription is stored because the rig must keep it for
    // as long as the feed is to follow.
    void mount() { follow = followPlayerInPresence(player.store, feed); }
    // The calls made so far (the client's calls reach the host on a later turn of the loop).
    QString takeCalls() {
        QTest::qWait(20);
        // Leaves an empty list behind, so each call returns just what came since the last one, or
        // "" if nothing did.
        return std::exchange(host.calls, {}).join(", ");
    }
};

} // namespace

class TestPresenceFeed : public QObject {
    Q_OBJECT

    QTemporaryDir dir_{QStringLiteral("/tmp/zf-XXXXXX")};
    // Directly under /tmp because a Unix socket path has to fit in about a hundred bytes.
    QString socket() const { return dir_.filePath("discord-ipc-0"); }

private Q_SLOTS:
    // Only the exact text "false" turns the status off. A missing value, other spellings and stray
    // spaces all leave it on.
    void storedSwitch_data() {
        QTest::addColumn<QString>("stored"); // "-": no value
        QTest::addColumn<bool>("enabled");
        QTest::addRow("fresh installation") << "-" << true;
        QTest::addRow("false") << "false" << false;
        QTest::addRow("true") << "true" << true;
        QTest::addRow("FALSE is not false") << "FALSE" << true;
        QTest::addRow("0 is not false") << "0" << true;
        QTest::addRow("false with a space") << "false " << true;
    }
    void storedSwitch() {
        QFETCH(QString, stored);
        QFETCH(bool, enabled);
        MemoryPreferences preferences;
        // "-" leaves the key unset, which is not the same as storing some text under it.
        if (stored != "-")
            preferences.set(DiscordStatusStore::kPreferenceKey, stored);
        preferences.set("zefo.discord.app_id", "1111111111111111111"); // an older version's
        DiscordStatusStore status(preferences, kAppId);
        QCOMPARE(status.state().enabled, enabled);
        QCOMPARE(status.state().appId, kAppId);
        // The old id is neither used nor kept: by the time the store has been built and read, its
        // key is gone from the preferences.
        QVERIFY(!preferences.get("zefo.discord.app_id"));
    }

    // The view holds no choice of its own that could drift: each write must show up in the
    // preferences, in the property and in the signal count, which goes 1, 1, 2 for false, false,
    // true.
    void facadeBindsTheSwitch() {
        MemoryPreferences preferences;
        DiscordStatusStore status(preferences, kAppId);
        DiscordStatusObject view(status);
        QSignalSpy changed(&view, &DiscordStatusObject::enabledChanged);
        QCOMPARE(view.property("enabled"), QVariant(true));

        // setProperty() returns false for an undeclared or read-only property, so this also checks
        // that the property can be written by name.
        QVERIFY(view.setProperty("enabled", false)); // as a settings switch writes it
        QCOMPARE(preferences.get(DiscordStatusStore::kPreferenceKey), "false");
        QCOMPARE(view.property("enabled"), QVariant(false));
        QCOMPARE(changed.size(), 1);
        QVERIFY(view.setProperty("enabled", false));
        QCOMPARE(changed.size(), 1); // no change, no signal
        // Calling by name works only if the method is known to the meta-object, as QML needs it to
        // be.
        QVERIFY(QMetaObject::invokeMethod(&view, "setEnabled", Q_ARG(bool, true)));
        QCOMPARE(preferences.get(DiscordStatusStore::kPreferenceKey), "true");
        QCOMPARE(changed.size(), 2);
        // Read back at the next start.
        DiscordStatusStore again(preferences, kAppId);
        QVERIFY(again.state().enabled);
    }

    void firstSetCarriesTheTrack() {
        FeedRig rig(socket());
        rig.mount();
        QCOMPARE(rig.takeCalls(), QString("clear")); // mounted with nothing playing
        rig.player.store.playQueue(
            {track("t1").title("Song").artist("Band").album("Record").seconds(199.5).cover(
                 "https://img.example/t1.jpg"),
             track("t2").title("Bare").seconds(0)},
            0);
        // Three steps, two calls: queueing shows the song paused, the play request shows it
        // playing, and the move to 0.4 s is too small to send.
        rig.player.reports().playRequested();
        rig.player.reports().positionChanged(0.4);
        QCOMPARE(rig.takeCalls(), QString("set Song 0 paused, set Song 0 playing"));
        // The whole object is compared, so an extra or renamed key fails too. Seconds go out as
        // whole numbers: 199.5 becomes 200.
        QCOMPARE(rig.host.tracks.last(),
                 (QJsonObject{{"title", "Song"},
                              {"artist", "Band"},
                              {"album", "Record"},
                              {"duration_seconds", 200},
                              {"position_seconds", 0},
                              {"is_playing", true},
                              {"cover_url", "https://img.example/t1.jpg"}}));
        // "Bare" has no album, cover or length, and each gap is sent differently: album as null,
        // cover_url left out, duration as 0.
        rig.player.store.nextTrack();
        // Called for its wait: the set reaches `tracks` only after the event loop has turned.
        rig.takeCalls();
        QCOMPARE(rig.host.tracks.last().value("album"), QJsonValue(QJsonValue::Null));
        QVERIFY(!rig.host.tracks.last().contains("cover_url"));
        QCOMPARE(rig.host.tracks.last().value("duration_seconds"), QJsonValue(0));
    }

    // Every row starts with "Song" playing at 10 s. Positions are reported with no real time
    // passing, so "pos 14" is a jump of 4 s.
    void sendsWhatAViewerWouldNotice_data() {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("calls");
        QTest::addRow("playback moves on") << "pos 10.5, pos 11, pos 12.2"
                                           << "";
        QTest::addRow("seek by 2 s") << "pos 12"
                                     << "";
        // Pins the limit: a jump of exactly 3 s is still treated as playback, and only a larger
        // one is sent.
        QTest::addRow("seek by exactly 3 s") << "pos 13"
                                             << "";
        QTest::addRow("seek by 4 s") << "pos 14"
                                     << "set Song 14 playing";
        QTest::addRow("seek back") << "pos 2"
                                   << "set Song 2 playing";
        QTest::addRow("pause, resume") << "pause, play"
                                       << "set Song 10 paused, set Song 10 playing";
        QTest::addRow("next track") << "next"
                                    << "set Second 0 playing";
        QTest::addRow("switch off") << "off"
                                    << "clear";
        // While the switch is off, each change in the player still sends a call, but always a
        // clear: three steps, three clears and no set.
        QTest::addRow("switch off, then skips") << "off, next, pause"
                                                << "clear, clear, clear";
        // Switching on sends the current track at once, at its position of 10 s, without waiting
        // for the player to report anything.
        QTest::addRow("switch off and on") << "off, on"
                                           << "clear, set Song 10 playing";
        // The player keeps its last track, paused; only an empty player (sign-out) clears.
        QTest::addRow("queue ends") << "next, end"
                                    << "set Second 0 playing, set Second 0 paused";
        QTest::addRow("sign-out empties the player") << "signout"
                                                     << "clear";
    }
    // Brings the rig to the common start, runs the steps back to back and compares all calls they
    // caused, in order.
    void sendsWhatAViewerWouldNotice() {
        QFETCH(QString, steps);
        QFETCH(QString, calls);
        FeedRig rig(socket());
        rig.mount();
        rig.player.store.playQueue(
            {track("t1").title("Song"), track("t2").title("Second").seconds(100)}, 0);
        rig.player.reports().playRequested();
        rig.player.reports().positionChanged(10);
        // Drops the calls made by the set-up, so the comparison below sees those of the steps
        // alone.
        rig.takeCalls();

        // Needed by the "signout" step only, where it empties the rig's player.
        PlayerAccountWiring account(rig.player.store);
        for (const QString& step : steps.split(", ", Qt::SkipEmptyParts)) {
            // The number starts after the four characters "pos ": "pos 10.5" gives 10.5.
            if (step.startsWith("pos "))
                rig.player.reports().positionChanged(step.mid(4).toDouble());
            else if (step == "pause")
                rig.player.reports().paused();
            else if (step == "play")
                rig.player.reports().playRequested();
            else if (step == "next")
                rig.player.store.nextTrack();
            else if (step == "end")
                rig.player.reports().trackEnded();
            else if (step == "off" || step == "on")
                rig.status.setEnabled(step == "on");
            else if (step == "signout")
                account.accountChanged({false, false}, {true, true});
            else
                QFAIL(qPrintable("unknown step " + step));
        }
        // An empty expected text means that the steps must send nothing.
        QCOMPARE(rig.takeCalls(), calls);
    }

    // At quit the event loop may not turn again, so a queued clear could be lost; unload() has to
    // make its call directly.
    void quitClearsAtOnceAndThenNothing() {
        FeedRig rig(socket());
        rig.mount();
        rig.player.store.playQueue({track("t1")}, 0);
        rig.player.reports().playRequested();
        rig.takeCalls();
        rig.feed.unload();
        // Reads the log itself, because takeCalls() would run the event loop and hide a late call.
        QCOMPARE(rig.host.calls, QStringList{"clear"}); // without a turn of the event loop
        rig.player.reports().paused();
        rig.status.setEnabled(false);
        // The same single clear as above, still in the log: the pause and the switch after
        // unload() have added nothing.
        QCOMPARE(rig.takeCalls(), QString("clear"));
    }

    // Without a host the feed gets a null HostCommands, and following, switching and unloading
    // must all cope with it.
    void outsideTheDesktopShellNothingIsSent() {
        MemoryPreferences preferences;
        DiscordStatusStore status(preferences, kAppId);
        PresenceFeed feed(status, nullptr);
        PlayerRig player;
        auto follow = followPlayerInPresence(player.store, feed);
        player.store.playQueue({track("t1")}, 0);
        status.setEnabled(false);
        feed.unload(); // nothing to call: no crash is the whole of it
        QVERIFY(!status.state().enabled);
    }

    void switchOffAndOnReachesDiscord() {
        FakeDiscord discord(socket());
        QVERIFY(discord.listen());
        // Built after the fake listens, so the first connection attempt finds a server.
        FeedRig rig(socket());
        rig.mount();
        rig.player.store.playQueue({track("t1").title("Song")}, 0);
        rig.player.reports().playRequested();
        // Reduces the latest frame with opcode 1 to a word: "-" before there is one, "nothing" for
        // a null activity, else the title. A frame lacking the activity key gives "", since
        // undefined is not null.
        auto shown = [&discord] {
            const auto frames = discord.framesWith(1);
            if (frames.isEmpty())
                return QStringLiteral("-");
            const QJsonValue activity = frames.last().json()["args"]["activity"];
            return activity.isNull() ? QStringLiteral("nothing") : activity["details"].toString();
        };
        QTRY_COMPARE(shown(), QString("Song"));
        // Each state is awaited before the next change; otherwise a quick off and on could merge
        // into one frame.
        rig.status.setEnabled(false);
        QTRY_COMPARE(shown(), QString("nothing"));
        rig.status.setEnabled(true);
        QTRY_COMPARE(shown(), QString("Song"));
        // Switching off clears the activity over the open connection and does not drop it.
        QCOMPARE(discord.connections(), 1);
    }
};

QTEST_GUILESS_MAIN(TestPresenceFeed)
#include "tst_presence_feed.moc"
