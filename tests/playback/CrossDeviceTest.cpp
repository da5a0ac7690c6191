// Two real clients of one listener against one substitute service: each with its own
// preferences folder (and so its own device id), player store, audio output on libmpv (null
// sound device) and cross-device session. They carry a paused session over, pause each other,
// take each other's remote commands, survive a service restart, and a hidden window's last
// push reaches the service after the window is gone. The side-by-side log of what each client
// did is printed at the end.
#include "session/CrossDevice.h"
#include "MediaSource.h"
#include "ServiceFixture.h"
#include "TrackBuilders.h"
#include "api/ApiClient.h"
#include "audio/MpvChannel.h"
#include "audio/PlaybackOutput.h"
#include "audio/TransitionsStore.h"
#include "player/PlayerStore.h"
#include "prefs/Preferences.h"
#include "services/ServiceAccess.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <clocale>
#include <cmath>
#include <memory>

using namespace zefo;

namespace {

// Both clients write here, one column each, with the time since the test began.
struct SideBySide {
    QElapsedTimer clock;
    QStringList lines;
    SideBySide() { clock.start(); }
    void add(int column, const QString& text) {
        const QString cell = text.leftJustified(46);
        lines << QStringLiteral("%1 ms  %2%3")
                     .arg(clock.elapsed(), 6)
                     .arg(column == 0 ? QString() : QString(48, u' '))
                     .arg(column == 0 ? cell : text);
    }
};

QString seconds(double value) {
    return QString::number(std::round(value * 10) / 10);
}

// One client: the core of the program with its own home.
struct Client {
    QString name;
    int column;
    SideBySide& log;
    QTemporaryDir home;
    std::unique_ptr<FilePreferences> preferences;
    QNetworkAccessManager network;
    std::unique_ptr<ApiClient> api;
    QString token;
    std::unique_ptr<ServiceAccess> access;
    std::unique_ptr<TransitionsStore> transitions;
    std::unique_ptr<PlayerStore> player;
    std::unique_ptr<PlaybackOutput> output;
    std::unique_ptr<CrossDevice> devices;
    Subscription playerLog;
    Subscription devicesLog;

    Client(QString clientName, int logColumn, SideBySide& sideBySide, const QString& origin)
        : name(std::move(clientName))
        , column(logColumn)
        , log(sideBySide) {
        preferences = std::make_unique<FilePreferences>(home.filePath("zefo/preferences.ini"));
        api = std::make_unique<ApiClient>(ApiAddresses(origin), &network);
        access = std::make_unique<ServiceAccess>(*api, [this] { return token; });
        transitions = std::make_unique<TransitionsStore>(*preferences);
        player = std::make_unique<PlayerStore>(*preferences, access.get());
        output = std::make_unique<PlaybackOutput>(
            player->outputEvents(), *transitions, access.get(),
            [] { return std::make_unique<MpvChannel>(MpvChannelOptions{QStringLiteral("null")}); });
        player->setOutput(output.get());
        devices = std::make_unique<CrossDevice>(*access, *player, *preferences);
        watch();
        devices->start();
    }
    ~Client() {
        playerLog.reset();
        devicesLog.reset();
        devices.reset();
        player->setOutput(nullptr);
        output.reset();
    }

    void say(const QString& text) { log.add(column, name + ": " + text); }

    void watch() {
        playerLog = player->subscribe([this](const PlayerState& now, const PlayerState& prev) {
            const auto id = [](const PlayerState& s) { return s.track ? s.track->id : "-"; };
            if (id(now) != id(prev) || now.queue != prev.queue)
                say(QStringLiteral("track %1 (%2 of %3)")
                        .arg(id(now))
                        .arg(now.cursor + 1)
                        .arg(now.order.size()));
            if (now.isPlaying != prev.isPlaying)
                say(QStringLiteral("%1 at %2 s")
                        .arg(now.isPlaying ? "plays" : "paused")
                        .arg(seconds(now.positionSeconds)));
            else if (std::abs(now.positionSeconds - prev.positionSeconds) > 3)
                say("position " + seconds(now.positionSeconds) + " s");
        });
        devicesLog =
            devices->devices().subscribe([this](const ConnectState& now, const ConnectState&) {
                QStringList others;
                for (const RemoteDevice& d : now.devices)
                    others << d.id.left(8) + (d.isPlaying ? " (playing)" : "");
                say("devices [" + others.join(", ") + "]");
            });
        QObject::connect(&devices->sync(), &SessionSync::pushed, [this](bool hiding, int n) {
            say(QStringLiteral("push %1 entries%2").arg(n).arg(hiding ? " (keepalive)" : ""));
        });
        QObject::connect(&devices->sync(), &SessionSync::adoptedSession,
                         [this](const QString& key) { say("adopted " + key.left(8) + "…"); });
        QObject::connect(&devices->connection(), &PlayerConnection::opened,
                         [this] { say("socket open"); });
        QObject::connect(&devices->connection(), &PlayerConnection::closed,
                         [this] { say("socket closed"); });
        QObject::connect(&devices->connection(), &PlayerConnection::commandReceived,
                         [this](const QString&, const QString& action) {
                             say("command \"" + action + "\" received");
                         });
    }

    void signIn(const QString& newToken) {
        const QString prev = std::exchange(token, newToken);
        say("signed in");
        devices->tokenChanged(token, prev);
    }
    void signOut() {
        const QString prev = std::exchange(token, QString());
        say("signed out");
        devices->tokenChanged(QString(), prev);
        player->resetForSignOut();
    }

    const PlayerState& state() const { return player->state(); }
    QString current() const { return state().track ? state().track->id : QStringLiteral("none"); }
    QString id() const { return devices->device().id; }
    bool sees(const QString& other, bool playing) const {
        for (const RemoteDevice& d : devices->devices().state().devices)
            if (d.id == other && d.isPlaying == playing)
                return true;
        return false;
    }
};

} // namespace

class CrossDeviceTest : public QObject {
    Q_OBJECT

    ServiceFixture service;
    QTemporaryDir serviceData;
    quint16 port = 0;
    SideBySide log;
    std::unique_ptr<Client> a;
    std::unique_ptr<Client> b;
    QList<Track> tracks;

    // What the service would hand a third device.
    QJsonObject latestSession() {
        return service.get("/player/session?device_id=observer", a->token)
            .object()["session"]
            .toObject();
    }

private Q_SLOTS:
    void initTestCase() {
        std::setlocale(LC_NUMERIC, "C"); // libmpv needs it after the application is made
        QVERIFY2(service.start({"--data-dir", serviceData.path()}),
                 qPrintable(service.lastError()));
        port = quint16(service.baseUrl().port());
        for (const QString& id : {"t0001", "t0002", "t0003", "t0005"}) {
            const double length = std::round(media::trackSeconds(service, id));
            QVERIFY2(length > 45, qPrintable(QStringLiteral("%1 lasts %2 s").arg(id).arg(length)));
            tracks << Track(track(id).seconds(length).noStream());
        }
        a = std::make_unique<Client>("A", 0, log, service.origin());
        a->signIn(service.signInAs("listener"));
        QVERIFY(!a->token.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(a->devices->connection().isOpen(), 10000);
    }

    void cleanupTestCase() {
        b.reset();
        a.reset();
        qInfo().noquote() << "\nA and B side by side:\n" + log.lines.join(u'\n');
    }

    // A pauses 40 s into its second track; B, opened afterwards in another home, finds the
    // same queue there, paused and ready, and does not push it back until it plays.
    void pausedSessionCarriesOver() {
        a->player->playQueue(tracks, 1);
        // Seeks once the track runs (a seek in the first instant of a load is the output's
        // own matter).
        QTRY_VERIFY_WITH_TIMEOUT(a->state().positionSeconds > 0.5, 10000);
        a->player->seekTo(40);
        QTRY_VERIFY2_WITH_TIMEOUT(a->state().positionSeconds >= 40.2,
                                  qPrintable(log.lines.join(u'\n')), 10000);
        a->player->togglePlay();
        QTRY_VERIFY(!a->state().isPlaying);
        QTRY_VERIFY_WITH_TIMEOUT(!latestSession()["is_playing"].toBool(true), 5000);
        const QJsonObject pushed = latestSession();
        QCOMPARE(pushed["device_id"].toString(), a->id());
        const double pausedAt = pushed["position_seconds"].toDouble();
        QVERIFY(pausedAt >= 40 && pausedAt < 42);
        QCOMPARE(a->preferences->get(SessionSync::kActiveAtKey).has_value(), true);

        b = std::make_unique<Client>("B", 1, log, service.origin());
        QVERIFY(b->id() != a->id());
        QSignalSpy adoptions(&b->devices->sync(), &SessionSync::adoptedSession);
        b->signIn(service.signInAs("listener"));
        QVERIFY(adoptions.wait(5000));
        QCOMPARE(b->state().queue, a->state().queue);
        QCOMPARE(b->current(), QStringLiteral("t0002"));
        QCOMPARE(b->state().cursor, 1);
        QVERIFY(!b->state().isPlaying);
        QCOMPARE(b->state().positionSeconds, pausedAt);
        QCOMPARE(b->state().pendingStart, (PendingStart{"t0002", pausedAt}));
        QVERIFY(b->devices->sync().adopted());

        // Adopted, it is not echoed back; the next pull does not adopt the same push again.
        QTest::qWait(SessionSync::kSettleMs + 500);
        QCOMPARE(latestSession()["device_id"].toString(), a->id());
        b->devices->sync().pullSession(true);
        QTest::qWait(500);
        QCOMPARE(adoptions.size(), 1);

        // Played here, it is B's own: pushed within 1.5 s, from the adopted position.
        QSignalSpy bPushes(&b->devices->sync(), &SessionSync::pushed);
        b->player->togglePlay();
        QTRY_VERIFY_WITH_TIMEOUT(b->state().isPlaying, 10000);
        QVERIFY(!b->devices->sync().adopted());
        QVERIFY(bPushes.wait(SessionSync::kSettleMs + 1000));
        QTRY_COMPARE(latestSession()["device_id"].toString(), b->id());
        QVERIFY(b->state().positionSeconds >= pausedAt);
        QVERIFY(latestSession()["position_seconds"].toDouble() >= pausedAt);
    }

    // Each sees the other; A starting to play pauses B.
    void startingToPlayPausesTheOthers() {
        if (!b)
            QSKIP("needs the carried-over session of the first test");
        QTRY_VERIFY_WITH_TIMEOUT(b->devices->connection().isOpen(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(a->sees(b->id(), true), 5000);
        QTRY_VERIFY(b->sees(a->id(), false));
        a->player->togglePlay();
        QTRY_VERIFY_WITH_TIMEOUT(a->state().isPlaying, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!b->state().isPlaying, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(b->sees(a->id(), true), 5000);
        QTRY_VERIFY(a->sees(b->id(), false));
    }

    // B drives A: next, then seek; a seek with a text value changes nothing.
    void remoteCommandsMoveThePlayer() {
        if (!b)
            QSKIP("needs the carried-over session of the first test");
        QCOMPARE(a->current(), QStringLiteral("t0002"));
        b->devices->connection().sendCommand(a->id(), "next");
        QTRY_COMPARE_WITH_TIMEOUT(a->current(), QStringLiteral("t0003"), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(a->state().positionSeconds > 0.5, 10000);

        b->devices->connection().sendCommand(a->id(), "seek", 30);
        QTRY_VERIFY_WITH_TIMEOUT(a->state().positionSeconds >= 30, 5000);
        QVERIFY(a->state().positionSeconds < 33);

        QSignalSpy commands(&a->devices->connection(), &PlayerConnection::commandReceived);
        b->devices->connection().sendCommand(a->id(), "seek", QStringLiteral("5"));
        QVERIFY(commands.wait(5000));
        QVERIFY(a->state().positionSeconds >= 30);
        // "previous" after 3 s restarts the track.
        b->devices->connection().sendCommand(a->id(), "previous");
        QVERIFY(commands.wait(5000));
        QVERIFY(a->state().positionSeconds < 3);
        QCOMPARE(a->current(), QStringLiteral("t0003"));

        b->devices->connection().sendCommand(a->id(), "pause");
        QTRY_VERIFY_WITH_TIMEOUT(!a->state().isPlaying, 5000);
    }

    // The service goes down and comes back on the same address with the same data: both
    // clients reconnect by themselves, see each other again and take commands again.
    void serviceRestartReconnects() {
        if (!b)
            QSKIP("needs the carried-over session of the first test");
        service.stop();
        QTRY_VERIFY_WITH_TIMEOUT(!a->devices->connection().hasSocket(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!b->devices->connection().hasSocket(), 5000);
        QVERIFY(a->devices->devices().state().devices.isEmpty());
        QTest::qWait(1500); // the first reconnect finds nobody
        QVERIFY(service.start({"--data-dir", serviceData.path(), "--port", QString::number(port)}));
        QCOMPARE(service.baseUrl().port(), int(port));

        QTRY_VERIFY_WITH_TIMEOUT(a->devices->connection().isOpen(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(b->devices->connection().isOpen(), 20000);
        QCOMPARE(a->devices->connection().attempts(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(a->sees(b->id(), false) && b->sees(a->id(), false), 5000);

        b->devices->connection().sendCommand(a->id(), "play");
        QTRY_VERIFY_WITH_TIMEOUT(a->state().isPlaying, 10000);
        b->devices->connection().sendCommand(a->id(), "toggle");
        QTRY_VERIFY_WITH_TIMEOUT(!a->state().isPlaying, 5000);
    }

    // Hiding the window sends the small snapshot at once as a keepalive request; the window
    // is destroyed right after, and the request, finished the way the client's shutdown
    // finishes it, still arrives.
    void hiddenWindowPushOutlivesTheWindow() {
        if (!b)
            QSKIP("needs the carried-over session of the first test");
        QList<Track> longQueue;
        for (int i = 0; i < 120; ++i)
            longQueue << Track(
                track(QStringLiteral("ytmusic:video%1").arg(i, 5, 10, QChar('0'))).seconds(200));
        a->player->playQueue(longQueue, 30, {.autoplay = false});
        QSignalSpy pushes(&a->devices->sync(), &SessionSync::pushed);
        QVERIFY(pushes.wait(SessionSync::kSettleMs + 1000));
        QTRY_COMPARE(latestSession()["queue"].toArray().size(), 120);

        auto window = std::make_unique<QWindow>();
        a->devices->watchWindow(window.get());
        window->show();
        QTRY_VERIFY(window->isVisible());
        window->hide();
        window.reset();
        QCOMPARE(pushes.size(), 2);
        QCOMPARE(pushes.last(), (QList<QVariant>{true, 60}));
        QCOMPARE(a->api->pendingKeepaliveRequests(), 1);

        // The session objects go too, as at the program's end; the request is the API's.
        a->devices.reset();
        a->api->finishKeepaliveRequests(std::chrono::milliseconds(2000));
        QCOMPARE(a->api->pendingKeepaliveRequests(), 0);
        const QJsonObject last = latestSession();
        QCOMPARE(last["queue"].toArray().size(), 60);
        QCOMPARE(last["cursor"].toInt(), 5);
        QCOMPARE(last["queue"][5]["id"].toString(), QStringLiteral("ytmusic:video00030"));
        a->devices = std::make_unique<CrossDevice>(*a->access, *a->player, *a->preferences);
        a->devices->start();
    }

    // Signing out closes the connection and leaves the others' lists; no reconnect follows.
    void signOutLeaves() {
        if (!b)
            QSKIP("needs the carried-over session of the first test");
        QTRY_VERIFY_WITH_TIMEOUT(b->sees(a->id(), false), 10000);
        a->signOut();
        QVERIFY(!a->devices->connection().hasSocket());
        QTRY_VERIFY_WITH_TIMEOUT(b->devices->devices().state().devices.isEmpty(), 5000);
        QCOMPARE(a->devices->connection().pendingReconnectMs(), -1);
        QVERIFY(a->state().queue.isEmpty());
    }
};

QTEST_MAIN(CrossDeviceTest)
#include "CrossDeviceTest.moc"
