/*
 * Checks the player's media controls over D-Bus from the outside: the controls register on a
 * private bus, and gdbus calls or a second connection play the part of the desktop. Each test gets
 * fresh controls whose actions write text into a shared list, so a bus call can be compared with
 * what it set off. Tests of the player store put a SyncedPlayer on top, which takes over those
 * actions and feeds the controls from the store. Times are seconds in the program and whole
 * microseconds on the bus.
 */
#include "PlayerRig.h"
#include "PrivateBus.h"
#include "TrackBuilders.h"
#include "mpris/MediaControlsSync.h"
#include "mpris/MprisControls.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QTest>

using namespace zefo;

namespace {

const QString kService = QStringLiteral("org.mpris.MediaPlayer2.zefo");
const QString kPath = QStringLiteral("/org/mpris/MediaPlayer2");

MediaMetadata nightDrive() {
    return {QStringLiteral("t0001"), QStringLiteral("Night Drive"), QStringLiteral("Mira Vale"),
            QStringLiteral("Neon Coast"), QStringLiteral("http://127.0.0.1:1/covers/1.jpg")};
}

// Two tracks with a cover and one of unknown length without cover or album.
QList<Track> storeTracks() {
    // The 200 s bound the positions and appear on the bus as 200000000. The 0 of the second track
    // means an unknown length, so no length is published for it.
    return {track("t0001")
                .title("Night Drive")
                .artist("Mira Vale")
                .album("Neon Coast")
                .seconds(200)
                .cover("http://127.0.0.1:1/covers/1.jpg")
                .noStream(),
            track("t0002").title("Песня без обложки").artist("Mira Vale").seconds(0).noStream()};
}

// A real player store (with its audio side recorded) shown through the media controls.
struct SyncedPlayer : PlayerRig {
    // Destroyed before the PlayerRig base, so the store still exists while the sync goes away. A
    // SyncedPlayer must also end before the controls do; as a local variable it is gone before
    // cleanup() runs.
    std::optional<MediaControlsSync> sync;

    explicit SyncedPlayer(MediaControls& controls) {
        // Made before the queue is loaded, so the track reaches the controls as a change of the
        // store. It also puts the store's actions in place of the recording ones from init().
        sync.emplace(store, controls);
        store.playQueue(storeTracks(), 0, {std::nullopt, false, 30.0, true});
        // Drops what loading the queue made the output do, so a test's expected list holds only
        // the effect of its own call.
        output.calls.clear();
    }
};

} // namespace

// Listens on its own bus connection, as a desktop widget would.
class Peer : public QObject {
    Q_OBJECT
public:
    QList<QVariantMap> changes;
    QList<qlonglong> seeks;

public slots:
    // QDBusConnection::connect finds its target by name, so this has to be a real slot whose
    // parameters match the signal's arguments.
    void propertiesChanged(const QString& interface, const QVariantMap& changed,
                           const QStringList&) {
        // The signal belongs to the whole object and names the changed interface in its first
        // argument. Without this filter, a change on another interface would shift the indexes
        // that changesAreAnnouncedToPeers reads.
        if (interface == QStringLiteral("org.mpris.MediaPlayer2.Player"))
            changes << changed;
    }
    void seeked(qlonglong position) { seeks << position; }
};

class MprisTest : public QObject {
    Q_OBJECT
    PrivateBus bus;
    std::optional<QDBusConnection> connection;
    std::unique_ptr<MprisControls> controls;
    QStringList calls;

    PrivateBus::Result callPlayer(const QString& method, const QStringList& arguments = {}) {
        return bus.gdbus(QStringList{"call", "--session", "--dest", kService, "--object-path",
                                     kPath, "--method", "org.mpris.MediaPlayer2.Player." + method} +
                         arguments);
    }
    // Gives the reply as gdbus prints it, a one-element tuple around a variant. The exit code is
    // not passed on, so a failed read shows up as text that does not match.
    QString property(const QString& interface, const QString& name) {
        return bus
            .gdbus({"call", "--session", "--dest", kService, "--object-path", kPath, "--method",
                    "org.freedesktop.DBus.Properties.Get", interface, name})
            .output;
    }

private slots:
    void initTestCase() {
        QVERIFY2(!bus.address.isEmpty(), "dbus-daemon did not start");
        connection = QDBusConnection::connectToBus(bus.address, QStringLiteral("zefo-player"));
        QVERIFY(connection->isConnected());
    }

    void init() {
        // init() runs before each data row too, so calls from one row cannot leak into the next.
        calls.clear();
        controls = std::make_unique<MprisControls>(*connection);
        QVERIFY(controls->isRegistered());
        // The actions are told apart by position alone: play, pause, previous, next, back,
        // forward, seek to. Back and forward need an offset, which a bus Seek supplies.
        controls->setActions({
            [this] { calls << "play"; },
            [this] { calls << "pause"; },
            [this] { calls << "previous"; },
            [this] { calls << "next"; },
            [this](std::optional<double> s) { calls << QStringLiteral("back %1").arg(*s); },
            [this](std::optional<double> s) { calls << QStringLiteral("forward %1").arg(*s); },
            [this](double s) { calls << QStringLiteral("seek to %1").arg(s); },
        });
    }
    // Without this reset, the assignment in init() would build the new controls before destroying
    // the old ones, and two of them would share one connection, name and path for a moment.
    void cleanup() { controls.reset(); }

    void publishedUnderItsName() {
        const auto names =
            bus.gdbus({"call", "--session", "--dest", "org.freedesktop.DBus", "--object-path",
                       "/org/freedesktop/DBus", "--method", "org.freedesktop.DBus.ListNames"});
        // The quotes make the match exact, so a longer name that starts the same does not count.
        QVERIFY2(names.output.contains("'" + kService + "'"), qPrintable(names.output));
        QCOMPARE(property("org.mpris.MediaPlayer2", "Identity"), QStringLiteral("(<'Zefo'>,)"));
        QCOMPARE(property("org.mpris.MediaPlayer2", "CanRaise"), QStringLiteral("(<false>,)"));
        QCOMPARE(property("org.mpris.MediaPlayer2.Player", "PlaybackStatus"),
                 QStringLiteral("(<'Stopped'>,)"));
    }

    void showsTrackStateAndPosition() {
        controls->setMetadata(nightDrive());
        controls->setPositionState(PositionState{214.5, 12.25, 1});
        QCOMPARE(property("org.mpris.MediaPlayer2.Player", "PlaybackStatus"),
                 QStringLiteral("(<'Paused'>,)"));
        controls->setPlaying(true);
        QCOMPARE(property("org.mpris.MediaPlayer2.Player", "PlaybackStatus"),
                 QStringLiteral("(<'Playing'>,)"));
        // 12.25 s times 1000000 is 12250000. The exact comparison holds while playing because the
        // controls give out the last position they were told and do not run it on.
        QCOMPARE(property("org.mpris.MediaPlayer2.Player", "Position"),
                 QStringLiteral("(<int64 12250000>,)"));
        const QString metadata = property("org.mpris.MediaPlayer2.Player", "Metadata");
        // An object path may hold only letters, digits and underscores between its slashes, so the
        // id is written as a t and its bytes in hex: t0001 gives 74 30 30 30 31.
        for (const QString& part :
             {QStringLiteral("'xesam:title': <'Night Drive'>"),
              QStringLiteral("'xesam:artist': <['Mira Vale']>"),
              QStringLiteral("'xesam:album': <'Neon Coast'>"),
              QStringLiteral("'mpris:artUrl': <'http://127.0.0.1:1/covers/1.jpg'>"),
              QStringLiteral("'mpris:length': <int64 214500000>"),
              QStringLiteral("'mpris:trackid': <objectpath '/org/zefo/track/t7430303031'>")})
            QVERIFY2(metadata.contains(part), qPrintable(metadata));

        MediaMetadata bare = nightDrive();
        bare.album.clear();
        bare.artworkUrl.reset();
        // An empty album stays in the map as an empty string, while a missing cover drops its key
        // altogether.
        controls->setMetadata(bare);
        const QString without = property("org.mpris.MediaPlayer2.Player", "Metadata");
        QVERIFY2(!without.contains("artUrl") && without.contains("'xesam:album': <''>"),
                 qPrintable(without));

        // The playing flag set above is still true, so this shows that having no track outranks
        // it.
        controls->setMetadata(std::nullopt);
        QCOMPARE(property("org.mpris.MediaPlayer2.Player", "PlaybackStatus"),
                 QStringLiteral("(<'Stopped'>,)"));
    }

    // Each row gives the playing flag, the bus call and the actions it sets off. An empty list
    // means the call must succeed and yet do nothing.
    void actionsFromTheBus_data() {
        QTest::addColumn<bool>("playing");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("expected");
        const QString track = MprisControls::pathForTrack("t0001").path();
        QTest::addRow("play while paused")
            << false << "Play" << QStringList{} << QStringList{"play"};
        QTest::addRow("play while playing") << true << "Play" << QStringList{} << QStringList{};
        QTest::addRow("pause while playing")
            << true << "Pause" << QStringList{} << QStringList{"pause"};
        QTest::addRow("pause while paused") << false << "Pause" << QStringList{} << QStringList{};
        QTest::addRow("play-pause while playing")
            << true << "PlayPause" << QStringList{} << QStringList{"pause"};
        QTest::addRow("play-pause while paused")
            << false << "PlayPause" << QStringList{} << QStringList{"play"};
        QTest::addRow("stop pauses") << true << "Stop" << QStringList{} << QStringList{"pause"};
        QTest::addRow("next") << true << "Next" << QStringList{} << QStringList{"next"};
        QTest::addRow("previous") << true << "Previous" << QStringList{} << QStringList{"previous"};
        QTest::addRow("seek forward 10 s")
            << true << "Seek" << QStringList{"10000000"} << QStringList{"forward 10"};
        // The -- ends gdbus's own options; without it, -5000000 would be taken for one. The sign
        // picks the action and the amount arrives positive, so this becomes back 5.
        QTest::addRow("seek back 5 s")
            << true << "Seek" << QStringList{"--", "-5000000"} << QStringList{"back 5"};
        QTest::addRow("set position") << true << "SetPosition" << QStringList{track, "30500000"}
                                      << QStringList{"seek to 30.5"};
        QTest::addRow("set position of another track")
            << true << "SetPosition"
            << QStringList{MprisControls::pathForTrack("t0002").path(), "30000000"}
            << QStringList{};
        // 900 s lies beyond the 214.5 s set in the test, so the call is dropped and not cut to the
        // end.
        QTest::addRow("set position past the end")
            << true << "SetPosition" << QStringList{track, "900000000"} << QStringList{};
    }
    void actionsFromTheBus() {
        QFETCH(bool, playing);
        QFETCH(QString, method);
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, expected);
        controls->setMetadata(nightDrive());
        controls->setPositionState(PositionState{214.5, 12, 1});
        controls->setPlaying(playing);
        const auto result = callPlayer(method, arguments);
        QVERIFY2(result.exitCode == 0, qPrintable(result.errors));
        QCOMPARE(calls, expected);
    }

    void changesAreAnnouncedToPeers() {
        auto peerBus = QDBusConnection::connectToBus(bus.address, QStringLiteral("widget"));
        Peer peer;
        QVERIFY(peerBus.connect(kService, kPath, "org.freedesktop.DBus.Properties",
                                "PropertiesChanged", &peer,
                                SLOT(propertiesChanged(QString, QVariantMap, QStringList))));
        QVERIFY(peerBus.connect(kService, kPath, "org.mpris.MediaPlayer2.Player", "Seeked", &peer,
                                SLOT(seeked(qlonglong))));
        // These three calls announce one change each, and the checks below read them as 0, 1 and
        // 2. The first position, 20 s, must not count as a seek, since the list of seeks ends up
        // with a single entry.
        controls->setMetadata(nightDrive());
        controls->setPlaying(true);
        controls->setPositionState(PositionState{214.5, 20, 1});
        QVERIFY(QTest::qWaitFor([&] { return peer.changes.size() >= 3; }, 3000));
        QCOMPARE(peer.changes[0].value("PlaybackStatus").toString(), QStringLiteral("Paused"));
        QVERIFY(peer.changes[0].contains("Metadata"));
        QCOMPARE(peer.changes[1].value("PlaybackStatus").toString(), QStringLiteral("Playing"));
        QVERIFY(peer.changes[2].contains("Metadata")); // the length became known

        // Steady progress is not a seek; a jump is.
        controls->setPositionState(PositionState{214.5, 20.1, 1});
        controls->setPositionState(PositionState{214.5, 90, 1});
        QVERIFY(QTest::qWaitFor([&] { return !peer.seeks.isEmpty(); }, 3000));
        // Leaves time for a surplus signal to arrive, so that the exact list below can catch it.
        QTest::qWait(100);
        QCOMPARE(peer.seeks, QList<qlonglong>{90000000});
        QDBusConnection::disconnectFromBus(QStringLiteral("widget"));
    }

    // The store's track, playing state and position reach the bus as they change.
    void followsThePlayerStore() {
        SyncedPlayer player(*controls);
        const QString player1 = "org.mpris.MediaPlayer2.Player";
        QString metadata = property(player1, "Metadata");
        for (const QString& part :
             {QStringLiteral("'xesam:title': <'Night Drive'>"),
              QStringLiteral("'xesam:album': <'Neon Coast'>"),
              QStringLiteral("'mpris:artUrl': <'http://127.0.0.1:1/covers/1.jpg'>"),
              QStringLiteral("'mpris:length': <int64 200000000>")})
            QVERIFY2(metadata.contains(part), qPrintable(metadata));
        QCOMPARE(property(player1, "PlaybackStatus"), QStringLiteral("(<'Paused'>,)"));
        QCOMPARE(property(player1, "Position"), QStringLiteral("(<int64 30000000>,)"));

        player.reports().playRequested();
        QCOMPARE(property(player1, "PlaybackStatus"), QStringLiteral("(<'Playing'>,)"));
        // A position beyond the known length is shown at the end.
        player.reports().positionChanged(250);
        QCOMPARE(property(player1, "Position"), QStringLiteral("(<int64 200000000>,)"));

        // A track of unknown length without cover or album: no length, art or position.
        player.store.nextTrack();
        metadata = property(player1, "Metadata");
        QVERIFY2(metadata.contains("'xesam:album': <''>") && !metadata.contains("artUrl") &&
                     !metadata.contains("mpris:length"),
                 qPrintable(metadata));
        QCOMPARE(property(player1, "Position"), QStringLiteral("(<int64 0>,)"));

        player.store.resetForSignOut();
        QCOMPARE(property(player1, "PlaybackStatus"), QStringLiteral("(<'Stopped'>,)"));
    }

    // The bus's transport calls act on the store.
    void actionsReachThePlayerStore_data() {
        // Each row starts from t0001, paused at 30 s of 200 s, so the expected positions are
        // worked out from 30.
        QTest::addColumn<QString>("method");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("current");
        QTest::addColumn<double>("position");
        QTest::addColumn<QStringList>("output");
        const QString track = MprisControls::pathForTrack("t0001").path();
        QTest::addRow("play") << "Play" << QStringList{} << "t0001" << 30.0
                              << QStringList{"toggle"};
        QTest::addRow("next") << "Next" << QStringList{} << "t0002" << 0.0
                              << QStringList{"start t0002"};
        QTest::addRow("previous restarts after 3 s")
            << "Previous" << QStringList{} << "t0001" << 0.0 << QStringList{"seek 0"};
        QTest::addRow("seek forward 10 s")
            << "Seek" << QStringList{"10000000"} << "t0001" << 40.0 << QStringList{"seek 40"};
        // 30 - 45 = -15 is held at 0, and the output is told 0 as well.
        QTest::addRow("seek back 45 s stops at the start")
            << "Seek" << QStringList{"--", "-45000000"} << "t0001" << 0.0 << QStringList{"seek 0"};
        QTest::addRow("set position") << "SetPosition" << QStringList{track, "120500000"} << "t0001"
                                      << 120.5 << QStringList{"seek 120.5"};
    }
    void actionsReachThePlayerStore() {
        QFETCH(QString, method);
        QFETCH(QStringList, arguments);
        QFETCH(QString, current);
        QFETCH(double, position);
        QFETCH(QStringList, output);
        SyncedPlayer player(*controls);
        const auto result = callPlayer(method, arguments);
        QVERIFY2(result.exitCode == 0, qPrintable(result.errors));
        QCOMPARE(player.store.state().track->id, current);
        QCOMPARE(player.store.state().positionSeconds, position);
        QCOMPARE(player.output.calls, output);
    }

    // MPRIS always sends an offset; a system that sends none moves 10 seconds.
    void seekWithoutAnOffsetMovesTenSeconds() {
        SyncedPlayer player(*controls);
        // Calls the actions directly, because a bus Seek cannot leave its offset out. From 30 s,
        // one step forward gives 40 and two steps back give 20.
        controls->actions().seekForward(std::nullopt);
        QCOMPARE(player.store.state().positionSeconds, 40.0);
        controls->actions().seekBackward(std::nullopt);
        controls->actions().seekBackward(std::nullopt);
        QCOMPARE(player.store.state().positionSeconds, 20.0);
    }

    void cleanupTestCase() {
        // The controls were built on the connection, so they go first; the named connection is
        // closed last, after the handle kept here.
        controls.reset();
        connection.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("zefo-player"));
    }
};

// Provides a main with a core application and no GUI, so the tests run without a display.
QTEST_GUILESS_MAIN(MprisTest)
#include "MprisTest.moc"
