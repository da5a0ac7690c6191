// A listening session on the demo catalogue of the substitute service, through the whole
// path (player, presence feed, host command, bridge) to a fake Discord, at Discord's real
// rate. Prints every frame Discord gets (qInfo "frame …"): the log of what a session sends.
#include "FakeDiscord.h"
#include "PlayerRig.h"
#include "ServiceFixture.h"
#include "api/ApiClient.h"
#include "app/ClientFollows.h"
#include "desktop/HostCommands.h"
#include "host/HostBridge.h"
#include "host/commands/DiscordCommands.h"
#include "host/commands/DiscordPresence.h"
#include "presence/DiscordStatusStore.h"
#include "presence/PresenceFeed.h"
#include "services/CatalogueService.h"
#include "services/ServiceAccess.h"

#include <QCoro/QCoroTask>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QTest>

using namespace zefo;
using namespace std::chrono_literals;

// Until the bridge has nothing left to do, with the test's event loop (and so the fake
// Discord) running meanwhile.
bool idle(host::DiscordPresence& presence, std::chrono::milliseconds timeout) {
    // A wait of 0 ms only asks whether the work is done. Waiting longer inside the call would
    // block this thread, and the fake Discord could not answer. The result is false if the time
    // runs out first.
    return QTest::qWaitFor([&presence] { return presence.waitUntilIdle(0ms); },
                           int(timeout.count()));
}

class TestPresenceSession : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Ten steps at 700 ms each take about 7 s, well inside one 20 s window, so the session asks
    // for more updates than the rate allows. What counts is that the frames stay few and that the
    // last one shows the final state.
    void playPauseSkipOnTheDemoCatalogue() {
        ServiceFixture service;
        QVERIFY2(service.start(), qPrintable(service.lastError()));
        const QString token = service.signInAs("listener");
        QNetworkAccessManager network;
        ApiClient api(ApiAddresses(service.origin()), &network);
        ServiceAccess access(api, [token] { return token; });
        // Runs the event loop until the coroutine has finished, so the network replies can arrive.
        const QList<Track> tracks = QCoro::waitFor(CatalogueService(access).tracks());
        // Three skips from index 0 end on index 3, so the queue must not run out on the way.
        QVERIFY(tracks.size() >= 5);

        QTemporaryDir dir(QStringLiteral("/tmp/zs-XXXXXX"));
        const QString socket = dir.filePath("discord-ipc-0");
        FakeDiscord discord(socket);
        QVERIFY(discord.listen());
        host::HostBridge bridge;
        host::DiscordPresence::Options options; // Discord's own rate: 5 per 20 s
        options.endpoints = [socket] { return QStringList{socket}; };
        host::DiscordPresence presence(options);
        host::registerDiscordCommands(bridge, presence);
        HostCommands commands(&bridge);
        PlayerRig player;
        DiscordStatusStore status(player.preferences, "1390000000000000000");
        PresenceFeed feed(status, &commands);
        auto follow = followPlayerInPresence(player.store, feed);

        // Prints the time on the fake's clock, the one the frames are stamped with, so steps and
        // frames can be lined up in the log. The pause afterwards lets queued calls and due frames
        // go out.
        auto step = [&](const char* what, auto action) {
            qInfo("%6lld ms  %s", discord.elapsedMs(), what);
            action();
            QTest::qWait(700);
        };
        step("play the catalogue from its first track", [&] {
            player.store.playQueue(tracks, 0);
            player.reports().playRequested();
        });
        step("play on for 2 s (position 1, 2)", [&] {
            player.reports().positionChanged(1);
            player.reports().positionChanged(2);
        });
        step("pause at 2 s", [&] { player.reports().paused(); });
        step("resume", [&] { player.reports().playRequested(); });
        step("seek to 60 s", [&] { player.reports().positionChanged(60); });
        // All three skips happen without a turn of the event loop, so their calls reach the bridge
        // in one burst.
        step("skip three tracks in a row", [&] {
            for (int i = 0; i < 3; ++i) {
                player.store.nextTrack();
                player.reports().positionChanged(0);
            }
        });
        step("pause", [&] { player.reports().paused(); });
        step("Discord status off", [&] { status.setEnabled(false); });
        step("Discord status on", [&] { status.setEnabled(true); });
        step("resume", [&] { player.reports().playRequested(); });
        // An update held back by the rate may wait for most of a 20 s window; 30 s leaves room for
        // that.
        QVERIFY(idle(presence, 30s));
        // The bridge can be idle before the fake has read its last bytes.
        QTest::qWait(100);

        for (const FakeDiscord::Frame& frame : std::as_const(discord.frames))
            qInfo("%6lld ms  frame op %u, %lld bytes: %s", frame.atMs, frame.opcode,
                  qlonglong(frame.payload.size()), frame.payload.constData());

        // Opcode 1 carries the activity updates; the handshake has another opcode and does not
        // count towards the rate.
        const QList<FakeDiscord::Frame> sent = discord.framesWith(1);
        QVERIFY(sent.size() <= 5 + 2); // two windows at most in this session's time
        const QJsonValue last = sent.last().json()["args"]["activity"];
        // Updates in between may be dropped, but the last frame must name the track reached: 0 + 3
        // skips = index 3.
        QCOMPARE(last["details"].toString(), tracks.at(3).title);
        QVERIFY(last["timestamps"].isObject()); // playing again
        QCOMPARE(discord.connections(), 1);
    }
};

QTEST_GUILESS_MAIN(TestPresenceSession)
#include "tst_presence_session.moc"
