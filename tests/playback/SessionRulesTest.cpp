// The rules of the cross-device player session on their own: snapshot windows, the adoption
// decision and point, the reconnect waits, what received messages do to a real player, and
// pulled answers a loopback server hands over, malformed ones included.
#include "LoopbackHttpServer.h"
#include "PlayerRig.h"
#include "TrackBuilders.h"
#include "api/ApiClient.h"
#include "services/ServiceAccess.h"
#include "session/ConnectMessages.h"
#include "session/ConnectStore.h"
#include "session/DeviceIdentity.h"
#include "session/PlayerConnection.h"
#include "session/SessionSnapshot.h"
#include "session/SessionSync.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>

using namespace zefo;

namespace {

// The id recurs as plain text in the expected snapshot JSON, in the device list row that leaves
// this device out, and in the path the loopback server answers, so a change here has to be made in
// those places too.
const DeviceIdentity kDevice{QStringLiteral("dev-aaaa-1111"), QStringLiteral("Linux"),
                             QStringLiteral("desktop")};

// n tracks t0 … t(n-1), played from `cursor`.
PlayerState queueOf(int n, int cursor) {
    // Play order equals queue order here, so `cursor` names the same track in both. Each track
    // gets its own length, 100 s for t0, 101 s for t1 and so on.
    PlayerState state;
    for (int i = 0; i < n; ++i) {
        state.queue << Track(track(QStringLiteral("t%1").arg(i)).seconds(100 + i));
        state.order << i;
    }
    state.cursor = cursor;
    // `value()` returns a default track when the cursor lies outside the queue, where indexing
    // would assert.
    state.track = state.queue.value(cursor);
    state.positionSeconds = 12.5;
    return state;
}

QStringList ids(const QJsonArray& queue) {
    QStringList list;
    for (const QJsonValue& entry : queue)
        list << entry[QStringLiteral("id")].toString();
    return list;
}

// A pulled session: tracks "id:duration" separated by spaces.
PulledSession session(const QString& tracks, int cursor, double position, bool playing) {
    PulledSession s;
    s.deviceId = QStringLiteral("other");
    for (const QString& entry : tracks.split(u' ')) {
        // Each entry needs its colon, as `parts[1]` is read without a check. "a:240 b:180" gives
        // track a of 240 s and track b of 180 s.
        const QStringList parts = entry.split(u':');
        s.queue << Track(track(parts[0]).seconds(parts[1].toDouble()));
    }
    s.cursor = cursor;
    s.positionSeconds = position;
    s.isPlaying = playing;
    s.updatedAt = 1000;
    return s;
}

QByteArray answerWith(const QJsonValue& session) {
    QJsonObject answer{{"now", 1000}};
    // An undefined value leaves the `session` key out, which is how the "no session" row is made.
    // Any other value is written as it is, wrong types included.
    if (!session.isUndefined())
        answer.insert(QStringLiteral("session"), session);
    return QJsonDocument(answer).toJson(QJsonDocument::Compact);
}

// The well-formed base that the malformed rows change in one place each. The cursor points at r2,
// and the session is paused so that its position is expected back as exactly 42.5. The null album
// and cover of r1 are part of a valid entry.
QJsonObject goodSession() {
    const QJsonArray queue{QJsonObject{{"id", "r1"},
                                       {"title", "One"},
                                       {"artist", "A"},
                                       {"album", QJsonValue()},
                                       {"cover_url", QJsonValue()},
                                       {"duration_seconds", 200}},
                           QJsonObject{{"id", "r2"},
                                       {"title", "Two"},
                                       {"artist", "A"},
                                       {"album", "Al"},
                                       {"cover_url", "https://c/r2"},
                                       {"duration_seconds", 150}}};
    return QJsonObject{{"device_id", "other"},
                       {"device_name", "Linux"},
                       {"device_type", "desktop"},
                       {"queue", queue},
                       {"cursor", 1},
                       {"position_seconds", 42.5},
                       {"is_playing", false},
                       {"context", QJsonValue()},
                       {"updated_at", 990}};
}

} // namespace

// The first tests call the free functions of the session code with plain values; the later ones
// put a real player behind a `PlayerConnection` or a `SessionSync` and look at the state it ends
// up in. Qt Test runs a slot once for each row its `_data` twin adds, and QFETCH finds a column by
// name and type, so both sides of a pair must be changed together. Rows share no state, since each
// run builds its own player, stores and server.
class SessionRulesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void snapshotWindows_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<bool>("hiding");
        QTest::addColumn<QString>("first");
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("snapshotCursor");
        QTest::addRow("short queue, whole") << 3 << 1 << false << "t0" << 3 << 1;
        // The window opens 50 entries before the cursor: 120 - 50 = 70, so t70 comes first, the
        // current track sits at index 50, and 200 entries reach up to t269.
        QTest::addRow("50 before at most") << 300 << 120 << false << "t70" << 200 << 50;
        QTest::addRow("200 in all") << 300 << 10 << false << "t0" << 200 << 10;
        // The window is not moved back to fill up to 200: it starts at 299 - 50 = 249 and holds
        // just the 51 entries left, t249 to t299.
        QTest::addRow("near the end") << 300 << 299 << false << "t249" << 51 << 50;
        QTest::addRow("hiding: 5 before") << 300 << 120 << true << "t115" << 60 << 5;
        // Only two entries precede the cursor, so the window starts at t0 and the cursor stays 2.
        // The limit of 60 counts the whole window, not just what follows the cursor.
        QTest::addRow("hiding: 60 in all") << 300 << 2 << true << "t0" << 60 << 2;
    }
    void snapshotWindows() {
        QFETCH(int, count);
        QFETCH(int, cursor);
        QFETCH(bool, hiding);
        QFETCH(QString, first);
        QFETCH(int, entries);
        QFETCH(int, snapshotCursor);
        const auto snapshot =
            buildSnapshot(queueOf(count, cursor), kDevice, hiding ? kHidingWindow : kNormalWindow);
        // No snapshot is a possible result, so this has to hold before the dereferences below.
        QVERIFY(snapshot);
        const QJsonArray queue = (*snapshot)["queue"].toArray();
        QCOMPARE(queue.size(), entries);
        QCOMPARE(queue[0]["id"].toString(), first);
        QCOMPARE((*snapshot)["cursor"].toInt(), snapshotCursor);
        // The cursor is rebased to the window, and must still point at the track being played:
        // with 300 tracks and cursor 120, entry 50 of a window starting at t70 is t120.
        QCOMPARE(queue[snapshotCursor]["id"].toString(), QStringLiteral("t%1").arg(cursor));
    }

    void snapshotFields() {
        PlayerState state = queueOf(3, 1);
        // Play order differs from queue order; a missing order entry is passed over.
        state.order = {2, 7, 0, 1};
        // The cursor counts places in `order`, so 3 means queue entry 1. With the entry 7 dropped,
        // as the queue has only three tracks, the same track moves to place 2, which is the cursor
        // expected in the JSON.
        state.cursor = 3;
        // This copy is taken before the queue entry is edited below. The expected JSON holds the
        // edited values, so the snapshot must read its tracks from the queue and not from
        // `state.track`.
        state.track = state.queue[1];
        state.queue[1].album = QStringLiteral("Album");
        state.queue[1].coverUrl = QStringLiteral("https://c/1");
        // Lengths go out as whole seconds, rounded: 99.6 becomes 100. The negative position set
        // next goes out as 0.
        state.queue[1].durationSeconds = 99.6;
        state.positionSeconds = -2;
        state.context = QStringLiteral("wave");
        state.isPlaying = true;
        const QJsonObject snapshot = *buildSnapshot(state, kDevice, kNormalWindow);
        // Comparing text works because QJsonObject keeps its keys sorted, so the output does not
        // depend on the order of insertion. It also pins that an absent album or cover is sent as
        // null and not left out.
        QCOMPARE(QJsonDocument(snapshot).toJson(QJsonDocument::Compact),
                 QByteArray(R"({"context":"wave","cursor":2,"device_id":"dev-aaaa-1111",)"
                            R"("device_name":"Linux","device_type":"desktop","is_playing":true,)"
                            R"("position_seconds":0,"queue":[)"
                            R"({"album":null,"artist":"Artist t2","cover_url":null,)"
                            R"("duration_seconds":102,"id":"t2","title":"Title t2"},)"
                            R"({"album":null,"artist":"Artist t0","cover_url":null,)"
                            R"("duration_seconds":100,"id":"t0","title":"Title t0"},)"
                            R"({"album":"Album","artist":"Artist t1","cover_url":"https://c/1",)"
                            R"("duration_seconds":100,"id":"t1","title":"Title t1"}]})"));

        // With nothing to play there is no snapshot at all, rather than one with an empty queue.
        // The second case shows that tracks in the queue are not enough: without a play order the
        // result is the same.
        QVERIFY(!buildSnapshot(PlayerState{}, kDevice, kNormalWindow));
        PlayerState noOrder = queueOf(3, 0);
        noOrder.order.clear();
        QVERIFY(!buildSnapshot(noOrder, kDevice, kNormalWindow));
    }

    // Whether a pulled session replaces the queue: this device's last push against the
    // remote push's age, and never the same push twice.
    void adoptionDecision_data() {
        // The two ages use different units, milliseconds here and seconds for `elapsed`. The
        // remote push wins when it is the more recent one: 60'000 ms is 60 s, less than 600 s, so
        // the local queue stays, while 3'600'000 ms is 3600 s and the remote one is taken.
        QTest::addColumn<qint64>("idleMs"); // since this device's last push
        QTest::addColumn<double>("elapsed");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("adopt");
        QTest::addRow("played a minute ago, remote 10 min old")
            << qint64(60'000) << 600.0 << "b:1" << false;
        QTest::addRow("idle an hour, remote 10 min old")
            << qint64(3'600'000) << 600.0 << "b:1" << true;
        // The idle time equals the `now` of the test, so the last push comes out as 0, which
        // stands for a device that has never pushed.
        QTest::addRow("never pushed, fresh remote")
            << qint64(1'700'000'000'000) << 0.0 << "b:1" << true;
        QTest::addRow("pushed 1 s ago, remote 2 s old") << qint64(1000) << 2.0 << "b:1" << false;
        QTest::addRow("pushed 3 s ago, remote 2 s old") << qint64(3000) << 2.0 << "b:1" << true;
        // By age alone this would be adopted, 3600 s idle against 5 s. It is refused because the
        // key equals the last adopted one, "a:7", which the test passes in for each row.
        QTest::addRow("the same push twice") << qint64(3'600'000) << 5.0 << "a:7" << false;
    }
    void adoptionDecision() {
        QFETCH(qint64, idleMs);
        QFETCH(double, elapsed);
        QFETCH(QString, key);
        QFETCH(bool, adopt);
        const qint64 now = 1'700'000'000'000;
        QCOMPARE(shouldAdopt(now, now - idleMs, elapsed, key, QStringLiteral("a:7")), adopt);
    }

    void adoptionPoints_data() {
        QTest::addColumn<QString>("tracks");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<double>("position");
        QTest::addColumn<bool>("playing");
        QTest::addColumn<double>("elapsed");
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("at");
        QTest::addRow("paused: elapsed does not count")
            << "a:240 b:180" << 0 << 100.0 << false << 200.0 << 0 << 100.0;
        // The remote device is taken to have played on: 100 + 200 = 300 s, less the 240 s of a,
        // leaves 60 s into b.
        QTest::addRow("playing: carried into the next track")
            << "a:240 b:180" << 0 << 100.0 << true << 200.0 << 1 << 60.0;
        // 30 + 100 = 130 s, less 60 for a and 60 for b, leaves 10 s into c, so the carry has to
        // repeat over as many tracks as it takes.
        QTest::addRow("playing: across two tracks")
            << "a:60 b:60 c:300" << 0 << 30.0 << true << 100.0 << 2 << 10.0;
        // 10 + 500 s runs past b with no track after it. The result stays on the last track at 0
        // and does not wrap to the first.
        QTest::addRow("past the last track: restarts it")
            << "a:60 b:60" << 1 << 10.0 << true << 500.0 << 1 << 0.0;
        // 179.2 of 180 s leaves 0.8 s, too little to resume. This applies to a paused session too,
        // and the index does not move on.
        QTest::addRow("within 1 s of the end: from 0")
            << "a:240 b:180" << 1 << 179.2 << false << 0.0 << 1 << 0.0;
        // A length of 0 means unknown, so there is no end to carry past: the whole 50 + 100 = 150
        // s stays on a, though b follows.
        QTest::addRow("unknown length stops the carry")
            << "a:0 b:180" << 0 << 50.0 << true << 100.0 << 0 << 150.0;
        QTest::addRow("cursor past the queue: last track")
            << "a:240 b:180" << 9 << 20.0 << false << 0.0 << 1 << 20.0;
    }
    void adoptionPoints() {
        QFETCH(QString, tracks);
        QFETCH(int, cursor);
        QFETCH(double, position);
        QFETCH(bool, playing);
        QFETCH(double, elapsed);
        QFETCH(int, index);
        QFETCH(double, at);
        const AdoptionPoint point =
            adoptionPoint(session(tracks, cursor, position, playing), elapsed);
        QCOMPARE(point.index, index);
        // QCOMPARE compares doubles with a relative tolerance, which shrinks to nothing at zero,
        // so the rows that expect 0 need exactly 0.
        QCOMPARE(point.positionSeconds, at);
    }

    void reconnectWaits() {
        QList<int> waits;
        for (int attempt = 0; attempt < 8; ++attempt)
            waits << reconnectDelayMs(attempt, 0);
        // The wait doubles from 1 s and is capped at 30 s. Attempt 5 would give 32000 ms and is
        // the first to meet the cap.
        QCOMPARE(waits, QList<int>({1000, 2000, 4000, 8000, 16000, 30000, 30000, 30000}));
        // The second argument is an extra wait in milliseconds, added on top: 4000 + 500 for
        // attempt 2.
        QCOMPARE(reconnectDelayMs(2, 500), 4500);
        // The extra is added after the cap, so the total may pass 30 s. Attempt 40 also checks
        // that a long outage does not overflow the doubling.
        QCOMPARE(reconnectDelayMs(40, 499), 30499);
    }

    void deviceIdentity() {
        MemoryPreferences preferences;
        // The `zefo::` is needed, since this test slot has the same name and hides the free
        // function inside the class.
        const DeviceIdentity first = zefo::deviceIdentity(preferences);
        QVERIFY(!QUuid::fromString(first.id).isNull());
        QCOMPARE(preferences.get(DeviceIdentity::kIdKey), first.id);
        // The first call stored the id it made, so a second one over the same preferences has to
        // find it again. Other devices know this one by its id.
        QCOMPARE(zefo::deviceIdentity(preferences).id, first.id);
        QCOMPARE(first.name, QStringLiteral("Linux"));
        QCOMPARE(first.type, QStringLiteral("desktop"));
        // A broken stored id is replaced.
        preferences.set(DeviceIdentity::kIdKey, QStringLiteral("x\n\"<>"));
        const QString replaced = zefo::deviceIdentity(preferences).id;
        QVERIFY(!QUuid::fromString(replaced).isNull());
        // The replacement is written back as well. Otherwise the broken value would be met again
        // and each call would make a new id.
        QCOMPARE(preferences.get(DeviceIdentity::kIdKey), replaced);
    }

    void deviceLists_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("devices"); // "id:playing …", or "ignored"
        QTest::addRow("this device left out")
            << R"({"type":"devices","devices":[{"id":"dev-aaaa-1111","state":null},)"
               R"({"id":"phone","state":{"is_playing":true}},{"id":"tv","state":null}]})"
            << "phone:1 tv:0";
        // An empty list is a valid message saying that no other device is there. It must not be
        // taken for an ignored one, which carries no list at all.
        QTest::addRow("empty") << R"({"type":"devices","devices":[]})"
                               << "";
        // One bad entry discards the whole message: the phone before it is valid, yet no partial
        // list comes out.
        QTest::addRow("entry not an object")
            << R"({"type":"devices","devices":[{"id":"phone","state":null},7]})"
            << "ignored";
        QTest::addRow("entry without id")
            << R"({"type":"devices","devices":[{"state":{"is_playing":true}}]})"
            << "ignored";
        QTest::addRow("state a text")
            << R"({"type":"devices","devices":[{"id":"phone","state":"on"}]})"
            << "ignored";
        QTest::addRow("is_playing a text")
            << R"({"type":"devices","devices":[{"id":"phone","state":{"is_playing":"yes"}}]})"
            << "ignored";
        QTest::addRow("list not a list") << R"({"type":"devices","devices":{}})"
                                         << "ignored";
    }
    void deviceLists() {
        QFETCH(QString, text);
        QFETCH(QString, devices);
        // The parser is given this device's own id so that it can drop it from the list. Null
        // states count as not playing, hence "tv:0" in the first row.
        const ConnectMessage message = parseConnectMessage(text, kDevice.id);
        if (devices == QLatin1String("ignored")) {
            // An ignored message is the empty alternative of the variant, so callers can tell it
            // from a list without devices.
            QVERIFY(std::holds_alternative<std::monostate>(message));
            return;
        }
        QVERIFY(std::holds_alternative<DevicesMessage>(message));
        QStringList seen;
        for (const RemoteDevice& device : std::get<DevicesMessage>(message).devices)
            seen << device.id + (device.isPlaying ? ":1" : ":0");
        QCOMPARE(seen.join(u' '), devices);
    }

    // Messages a device may receive, through a real connection object onto a real player:
    // commands move it, and bad input leaves player and device list as they were.
    void receivedMessages_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("effect"); // "<current> <position> <playing>", or "none"
        QTest::addRow("next") << R"({"type":"command","from":"b","action":"next"})"
                              << "t2 0 playing";
        // The player stands at 2 s, so "previous" goes to t0. The row depends on the position
        // reported in the test body.
        QTest::addRow("previous within 3 s")
            << R"({"type":"command","from":"b","action":"previous"})"
            << "t0 0 playing";
        QTest::addRow("seek") << R"({"type":"command","from":"b","action":"seek","value":42})"
                              << "t1 42 playing";
        QTest::addRow("pause") << R"({"type":"command","from":"b","action":"pause"})"
                               << "t1 2 paused";
        QTest::addRow("toggle") << R"({"type":"command","from":"b","action":"toggle"})"
                                << "t1 2 paused";
        QTest::addRow("play while playing") << R"({"type":"command","from":"b","action":"play"})"
                                            << "none";
        // The closing brace is missing on purpose, the rest being a valid "next" command.
        QTest::addRow("not JSON") << "{\"type\":\"command\",\"from\":\"b\",\"action\":\"next\""
                                  << "none";
        QTest::addRow("not an object") << R"(["command","next"])"
                                       << "none";
        QTest::addRow("unknown type") << R"({"type":"jump","from":"b","action":"next"})"
                                      << "none";
        QTest::addRow("command without from") << R"({"type":"command","action":"next"})"
                                              << "none";
        QTest::addRow("command with empty from")
            << R"({"type":"command","from":"","action":"next"})"
            << "none";
        QTest::addRow("unknown action") << R"({"type":"command","from":"b","action":"format"})"
                                        << "none";
        QTest::addRow("seek with a text value")
            << R"({"type":"command","from":"b","action":"seek","value":"42"})"
            << "none";
        QTest::addRow("seek without a value") << R"({"type":"command","from":"b","action":"seek"})"
                                              << "none";
        QTest::addRow("devices of the wrong shape") << R"({"type":"devices","devices":[{"id":5}]})"
                                                    << "none";
    }
    void receivedMessages() {
        QFETCH(QString, text);
        QFETCH(QString, effect);
        PlayerRig rig;
        // Starting on the middle of three tracks gives both "next" and "previous" somewhere to go.
        // With the two reports below, each row starts from t1 at 2 s, playing.
        rig.store.playQueue({track("t0"), track("t1"), track("t2")}, 1);
        rig.reports().playRequested();
        rig.reports().positionChanged(2);
        QNetworkAccessManager network;
        // Messages are handed straight to `receive`, so this test starts no server behind the
        // address.
        ApiClient api(ApiAddresses(QStringLiteral("http://127.0.0.1:9")), &network);
        ServiceAccess access(api, [] { return QString(); });
        ConnectStore devices;
        // One playing device is put in first, so that a bad devices message which emptied or
        // replaced the list would be noticed.
        devices.setState({{RemoteDevice{"phone", "Linux", "desktop", true}}});
        PlayerConnection connection(access, rig.store, devices, kDevice);
        // These must be copies. A reference to the store's state would follow the change and
        // compare equal to itself.
        const PlayerState before = rig.store.state();
        const ConnectState devicesBefore = devices.state();

        // The output only records what it is asked to do and never answers, so after a "toggle"
        // the test itself sends the report a real output would give.
        connection.receive(text);
        // What a paused output reports back.
        if (rig.output.calls.endsWith(QStringLiteral("toggle")))
            rig.reports().paused();
        if (effect == QLatin1String("none")) {
            // The whole state is compared, not just track and position, so a bad message may not
            // change the queue, order or any other compared field either.
            QCOMPARE(rig.store.state(), before);
            QCOMPARE(devices.state(), devicesBefore);
            return;
        }
        const PlayerState& now = rig.store.state();
        QCOMPARE(QStringLiteral("%1 %2 %3")
                     .arg(rig.current())
                     .arg(now.positionSeconds)
                     .arg(now.isPlaying ? "playing" : "paused"),
                 effect);
    }

    // Answers of GET /player/session from a loopback server into a real session object: a
    // well-formed one is adopted, a malformed one leaves the queue as it was.
    void pulledAnswers_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("adopted");
        // Gives the body of an answer whose session differs from the good one in a single field.
        // An undefined value removes the field.
        const auto with = [](const char* field, const QJsonValue& value) {
            QJsonObject s = goodSession();
            if (value.isUndefined())
                s.remove(QLatin1String(field));
            else
                s.insert(QLatin1String(field), value);
            return answerWith(s);
        };
        // The same for one field of the second queue entry. The first stays valid, so these rows
        // also show that a bad entry further down rejects the whole session and is not just
        // skipped.
        const auto withEntry = [](const char* field, const QJsonValue& value) {
            QJsonObject s = goodSession();
            QJsonArray queue = s["queue"].toArray();
            QJsonObject entry = queue[1].toObject();
            if (value.isUndefined())
                entry.remove(QLatin1String(field));
            else
                entry.insert(QLatin1String(field), value);
            // Qt's JSON values are copies, so the edited entry has to be put back into the list
            // and the list back into the session.
            queue[1] = entry;
            s["queue"] = queue;
            return answerWith(s);
        };
        QTest::addRow("well formed") << answerWith(goodSession()) << true;
        QTest::addRow("no session") << answerWith(QJsonValue::Undefined) << false;
        QTest::addRow("not JSON") << QByteArray("{\"now\":") << false;
        QTest::addRow("session a list") << answerWith(QJsonArray{}) << false;
        QTest::addRow("queue not a list") << with("queue", "r1 r2") << false;
        QTest::addRow("queue entry a text") << with("queue", QJsonArray{"r1"}) << false;
        QTest::addRow("entry without id") << withEntry("id", QJsonValue::Undefined) << false;
        QTest::addRow("entry with numeric title") << withEntry("title", 7) << false;
        QTest::addRow("entry with text duration") << withEntry("duration_seconds", "150") << false;
        QTest::addRow("entry with negative duration") << withEntry("duration_seconds", -1) << false;
        QTest::addRow("cursor a fraction") << with("cursor", 0.5) << false;
        QTest::addRow("position a text") << with("position_seconds", "42") << false;
        // Types are checked strictly: 1 is not read as true, just as "42" above is not read as a
        // number.
        QTest::addRow("is_playing a number") << with("is_playing", 1) << false;
        QTest::addRow("no updated_at") << with("updated_at", QJsonValue::Undefined) << false;
        QTest::addRow("empty queue") << with("queue", QJsonArray{}) << false;
    }
    void pulledAnswers() {
        QFETCH(QByteArray, body);
        QFETCH(bool, adopted);
        LoopbackHttpServer server;
        // The path includes the query, so the request must carry this device's id to get the
        // prepared body.
        server.answer("/player/session?device_id=dev-aaaa-1111", {200, body});
        QNetworkAccessManager network;
        ApiClient api(ApiAddresses(server.origin()), &network);
        ServiceAccess access(api, [] { return QStringLiteral("token"); });
        PlayerRig rig;
        // The player starts with a queue of its own, not playing, so that a rejected answer can be
        // seen to leave "mine" in place.
        rig.store.playQueue({track("mine")}, 0, {.autoplay = false});
        SessionSync sync(access, rig.store, rig.preferences, kDevice,
                         [] { return qint64(1'700'000'000'000); });

        // The spy has to exist before the pull starts, or an early signal would be missed.
        QSignalSpy adoptions(&sync, &SessionSync::adoptedSession);
        auto pull = sync.pullSession(true);
        QTRY_COMPARE(server.requestCount(), 1);
        // The count shows only that the request arrived, not that its answer was handled. A
        // rejected answer gives no signal to wait for, so this pause gives a wrong adoption time
        // to show up.
        QTest::qWait(50);
        QCOMPARE(server.lastRequest().headers.value("authorization"), "Bearer token");
        if (!adopted) {
            QCOMPARE(rig.order(), QStringLiteral("mine"));
            QVERIFY(!sync.adopted());
            return;
        }
        QTRY_COMPARE(adoptions.size(), 1);
        // The key joins the device id and `updated_at` of the pushed session. It is what the
        // second pull below is recognised by.
        QCOMPARE(adoptions[0][0].toString(), QStringLiteral("other:990"));
        QCOMPARE(rig.order(), QStringLiteral("r1 r2"));
        QCOMPARE(rig.current(), QStringLiteral("r2"));
        QCOMPARE(rig.store.state().positionSeconds, 42.5);
        // The paused session does not start playing. Its position is kept as a pending start tied
        // to the track id.
        QCOMPARE(rig.store.state().pendingStart, (PendingStart{"r2", 42.5}));
        QVERIFY(!rig.store.state().isPlaying);
        QCOMPARE(rig.store.state().track->album, QStringLiteral("Al"));
        // The pulled entries carry no stream address, so an adopted track has none yet.
        QVERIFY(!rig.store.state().track->streamUrl);
        QVERIFY(sync.adopted());
        // The same push is not adopted twice.
        rig.store.playQueue({track("mine")}, 0, {.autoplay = false});
        auto again = sync.pullSession(true);
        // The second request shows that the server was asked again and gave the same session, so
        // the unchanged queue is not due to a pull that never went out.
        QTRY_COMPARE(server.requestCount(), 2);
        QTest::qWait(50);
        QCOMPARE(rig.order(), QStringLiteral("mine"));
    }
};

// The guiless main creates a QCoreApplication, enough for the event loop that the network and the
// waits need, so the tests run without a display.
QTEST_GUILESS_MAIN(SessionRulesTest)
#include "SessionRulesTest.moc"
