// The cross-device player against the real service: play reports, session push and pull, and
// the /player/connect WebSocket with two real connections of one user.
#include "ServiceFixture.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>
#include <QWebSocket>

#include <memory>

namespace {

// Acts as several named devices of one user, plus a second user who must stay separate, and checks
// what each gets back over HTTP and WebSocket. sessionTrack and snapshot build valid session
// bodies, which tests push as they are or after changing a field. Device records incoming messages
// in order, and the QTRY macros poll that record while the event loop runs. Stored sessions and
// play history live in the one shared service and carry over between tests. Order therefore
// matters: sessionPushAndPull expects that neither user has pushed a session yet.
QJsonObject sessionTrack(const QString& id, int duration) {
    return {{"id", id},
            {"title", "Title " + id},
            {"artist", "Artist"},
            {"album", QJsonValue()},
            {"cover_url", QJsonValue()},
            {"duration_seconds", duration}};
}

// A body the service accepts. The queue has two entries, so cursor may be 0 or 1; badSessions uses
// 2 as the first value outside.
QJsonObject snapshot(const QString& deviceId, int cursor, double position) {
    return {{"device_id", deviceId},
            {"device_name", "Linux"},
            {"device_type", "desktop"},
            {"queue", QJsonArray{sessionTrack("t0001", 130), sessionTrack("t0002", 153)}},
            {"cursor", cursor},
            {"position_seconds", position},
            {"is_playing", true},
            {"context", QJsonValue()}};
}

// One device's connection, collecting every message it receives.
struct Device {
    QWebSocket socket;
    QList<QJsonObject> received;

    Device() {
        // The handler captures this, so a Device has to stay at one address while connected;
        // connectDevice hands it out by unique_ptr for that reason. Text that is not a JSON object
        // is recorded as an empty one.
        QObject::connect(&socket, &QWebSocket::textMessageReceived, [this](const QString& text) {
            received << QJsonDocument::fromJson(text.toUtf8()).object();
        });
    }
    // Needs an open connection. The tests wait for a device list first, which proves that the
    // handshake is over.
    void send(const QJsonObject& message) {
        socket.sendTextMessage(QString::fromUtf8(QJsonDocument(message).toJson()));
    }
    // The newest device list, as {id → state}.
    QMap<QString, QJsonValue> devices() const {
        // Searches from the newest message backwards, because each list replaces the one before
        // it. Before the first list arrives the result is an empty map, so a QTRY check simply
        // keeps waiting. The map sorts by id, and expected keys must be written in that order,
        // whatever order the service used.
        for (auto it = received.crbegin(); it != received.crend(); ++it) {
            if ((*it)["type"].toString() != "devices")
                continue;
            QMap<QString, QJsonValue> list;
            for (const QJsonValue& entry : (*it)["devices"].toArray())
                list.insert(entry["id"].toString(), entry["state"]);
            return list;
        }
        return {};
    }
    // Keeps the order of arrival, which the tests rely on when they index the result.
    QList<QJsonObject> ofType(const QString& type) const {
        QList<QJsonObject> list;
        for (const QJsonObject& message : received) {
            if (message["type"].toString() == type)
                list << message;
        }
        return list;
    }
};

} // namespace

class ServiceMusicPlayerTest : public QObject {
    Q_OBJECT

private:
    ServiceFixture service;
    QString token;

    // Builds the WebSocket address from the service's HTTP origin. Identity rests on the ticket
    // alone; the device fields merely describe the connection.
    QUrl connectUrl(const QString& ticket, const QString& deviceId) {
        QUrl url(service.origin().replace("http:", "ws:") + "/player/connect");
        QUrlQuery query;
        query.addQueryItem("ticket", ticket);
        query.addQueryItem("device_id", deviceId);
        query.addQueryItem("device_name", "Linux");
        query.addQueryItem("device_type", "desktop");
        url.setQuery(query);
        return url;
    }

    // Each call asks for a new ticket, since one admits a single connection. A refused request
    // yields an empty string.
    QString ticket(const QString& as) {
        const ServiceReply reply = service.post("/player/connect/ticket", {}, as);
        return reply.object()["ticket"].toString();
    }

    // Returns while the handshake is still under way. Callers must poll devices() before they send
    // anything or expect other devices to see this one.
    std::unique_ptr<Device> connectDevice(const QString& deviceId, const QString& as) {
        auto device = std::make_unique<Device>();
        device->socket.open(connectUrl(ticket(as), deviceId));
        return device;
    }

    // A missing count reads as -1, so a failed request cannot pass for a user without plays.
    qint64 listenCount() {
        return service.get("/user/stats", token).object()["tracks_listened"].toInteger(-1);
    }

private slots:
    void initTestCase() {
        QVERIFY2(service.start(), qPrintable(service.lastError()));
        // The main user of these tests. Where a second user is needed, the test signs in as
        // "listener" itself.
        token = service.signInAs("admin");
        QVERIFY(!token.isEmpty());
    }

    void playReports() {
        // The id is not from the catalogue, so the title and cover checked below can come only
        // from the details sent along in the report.
        const QJsonObject report{{"track_id", "ytmusic:abcdefghijk"},
                                 {"device_name", "ZEFO Desktop"},
                                 {"device_type", "desktop"},
                                 {"track", QJsonObject{{"title", "Outside Song"},
                                                       {"artist", "Elsewhere"},
                                                       {"album", QJsonValue()},
                                                       {"duration", 201},
                                                       {"cover_url", "https://img.test/c.png"}}}};
        QCOMPARE(service.post("/player/play", report, token).status, 200);
        // With a limit of 1 this returns the newest entry, so the play just reported has to come
        // first.
        const QJsonArray recent =
            service.get("/library/tracks?limit=1", token).object()["items"].toArray();
        QCOMPARE(recent[0]["id"].toString(), "ytmusic:abcdefghijk");
        QCOMPARE(recent[0]["title"].toString(), "Outside Song");
        QCOMPARE(recent[0]["cover_url"].toString(), "https://img.test/c.png");

        // Three ways to be refused: an outside id without track details, a report that lacks
        // track_id, and a track that is a number instead of an object.
        QCOMPARE(service.post("/player/play", {{"track_id", "yandex:1"}}, token).status, 400);
        QCOMPARE(service.post("/player/play", {{"track", "t0001"}}, token).status, 400);
        QCOMPARE(service.post("/player/play", {{"track_id", "t0001"}, {"track", 5}}, token).status,
                 400);
    }

    // A report the service cannot store is refused, not acknowledged.
    void refusedPlayReports_data() {
        QTest::addColumn<QJsonObject>("track");
        QTest::addRow("artist left out") << QJsonObject{{"title", "Somewhere"}, {"duration", 200}};
        QTest::addRow("artist null")
            << QJsonObject{{"title", "Somewhere"}, {"artist", QJsonValue()}};
        // The key is still sent here, with an empty object as its value.
        QTest::addRow("no track at all") << QJsonObject{};
    }

    void refusedPlayReports() {
        QFETCH(QJsonObject, track);
        const qint64 before = listenCount();
        // Guards the comparison at the end: two failed reads would both be -1 and look like an
        // unchanged count.
        QVERIFY(before > 0);
        const ServiceReply reply =
            service.post("/player/play", {{"track_id", "yandex:77"}, {"track", track}}, token);
        QCOMPARE(reply.status, 400);
        QCOMPARE(reply.error(), "bad_request");
        QVERIFY(!reply.message().isEmpty());
        QVERIFY(!reply.object().contains("recorded"));
        QCOMPARE(listenCount(), before);
    }

    void sessionPushAndPull() {
        // Has to come before any successful push by this user. No session is reported by leaving
        // the key out, not by a null value.
        const ServiceReply empty = service.get("/player/session?device_id=phone", token);
        QCOMPARE(empty.status, 200);
        QVERIFY(!empty.object().contains("session"));
        QVERIFY(qAbs(empty.object()["now"].toDouble() - QDateTime::currentSecsSinceEpoch()) < 5);

        QCOMPARE(service.put("/player/session", snapshot("laptop", 1, 42.5), token).status, 200);
        const ServiceReply pulled = service.get("/player/session?device_id=phone", token);
        const QJsonObject session = pulled.object()["session"].toObject();
        QCOMPARE(session["device_id"].toString(), "laptop");
        QCOMPARE(session["cursor"].toInt(), 1);
        QCOMPARE(session["position_seconds"].toDouble(), 42.5);
        QCOMPARE(session["is_playing"].toBool(), true);
        QVERIFY(session["context"].isNull());
        QCOMPARE(session["queue"].toArray().size(), 2);
        QCOMPARE(session["queue"][1]["duration_seconds"].toInt(), 153);
        // Both times come from the service, as the pushed body has no updated_at. Comparing them
        // with each other keeps the test's own clock out of it.
        const double now = pulled.object()["now"].toDouble();
        QVERIFY(session["updated_at"].toDouble() <= now);
        QVERIFY(now - session["updated_at"].toDouble() < 5);

        // Sessions are per user.
        const QString other = service.signInAs("listener");
        // Holds as long as the listener has pushed nothing, and
        // pullLeavesOutTheAskingDevicesOwnPush does push as that user. Keep this test ahead of it.
        QVERIFY(!service.get("/player/session", other).object().contains("session"));
        // The newest push wins.
        QJsonObject wave = snapshot("phone", 0, 3);
        wave["context"] = "wave";
        QCOMPARE(service.put("/player/session", wave, token).status, 200);
        // Asked without a device_id, so no device's push is left out and the newest of all is
        // returned.
        const QJsonObject latest =
            service.get("/player/session", token).object()["session"].toObject();
        QCOMPARE(latest["device_id"].toString(), "phone");
        QCOMPARE(latest["context"].toString(), "wave");
    }

    void badSessions_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QJsonValue>("value");
        // Undefined cannot be sent as JSON, so badSessions takes it as the sign to remove the
        // field.
        QTest::addRow("no device id") << "device_id" << QJsonValue(QJsonValue::Undefined);
        QTest::addRow("queue not a list") << "queue" << QJsonValue("t0001");
        QTest::addRow("entry without id")
            << "queue" << QJsonValue(QJsonArray{QJsonObject{{"title", "x"}}});
        // The queue from snapshot() has two entries, which makes 1 the last valid cursor.
        QTest::addRow("cursor outside") << "cursor" << QJsonValue(2);
        QTest::addRow("negative position") << "position_seconds" << QJsonValue(-1);
        QTest::addRow("playing as text") << "is_playing" << QJsonValue("yes");
    }

    void badSessions() {
        QFETCH(QString, field);
        QFETCH(QJsonValue, value);
        // Starts from an accepted body and breaks a single field, so the 400 can be put down to
        // that field.
        QJsonObject body = snapshot("bad-device", 0, 1);
        if (value.isUndefined())
            body.remove(field);
        else
            body[field] = value;
        const ServiceReply reply = service.put("/player/session", body, token);
        QCOMPARE(reply.status, 400);
        QCOMPARE(reply.error(), "bad_request");
        // A refused push must leave no trace: the session returned is still one from another
        // device.
        QVERIFY(service.get("/player/session", token).at("session.device_id").toString() !=
                "bad-device");
    }

    void devicesSeeEachOtherAndTakeCommands() {
        auto laptop = connectDevice("laptop", token);
        // The list a device receives includes the device itself. Waiting here also fixes the order
        // in which the two connect.
        QTRY_COMPARE(laptop->devices().keys(), QStringList({"laptop"}));
        auto phone = connectDevice("phone", token);
        QTRY_COMPARE(phone->devices().keys(), QStringList({"laptop", "phone"}));
        QTRY_COMPARE(laptop->devices().keys(), QStringList({"laptop", "phone"}));

        // Another user's device is not in this user's list.
        auto stranger = connectDevice("stranger", service.signInAs("listener"));
        QTRY_COMPARE(stranger->devices().keys(), QStringList({"stranger"}));

        const QJsonObject state{{"track", QJsonObject{{"title", "Night Drive"},
                                                      {"artist", "Lantern Hall"},
                                                      {"cover_url", QJsonValue()}}},
                                {"is_playing", true},
                                {"position_seconds", 12},
                                {"duration_seconds", 130},
                                {"sent_at", 1700000000000.0}};
        phone->send({{"type", "state"}, {"state", state}});
        // Until the state arrives the lookup yields no object and reads as false, so this keeps
        // polling.
        QTRY_VERIFY(laptop->devices().value("phone")["is_playing"].toBool());
        QCOMPARE(laptop->devices().value("phone")["track"]["title"].toString(), "Night Drive");

        laptop->send({{"type", "command"}, {"target", "phone"}, {"action", "pause"}});
        laptop->send(
            {{"type", "command"}, {"target", "phone"}, {"action", "seek"}, {"value", 61.5}});
        // Both commands come from one connection, so they are expected in the order sent: pause at
        // index 0 and seek at index 1.
        QTRY_COMPARE(phone->ofType("command").size(), 2);
        const QJsonObject pause = phone->ofType("command")[0];
        QCOMPARE(pause["from"].toString(), "laptop");
        QCOMPARE(pause["action"].toString(), "pause");
        // A command sent without a value has to arrive without one, rather than with a null or a
        // zero.
        QVERIFY(!pause.contains("value"));
        QCOMPARE(phone->ofType("command")[1]["value"].toDouble(), 61.5);
        QVERIFY(laptop->ofType("command").isEmpty());

        // Commands reach only the user's own devices; unknown targets and actions are refused.
        stranger->send({{"type", "command"}, {"target", "phone"}, {"action", "next"}});
        laptop->send({{"type", "command"}, {"target", "nowhere"}, {"action", "next"}});
        laptop->send({{"type", "command"}, {"target", "phone"}, {"action", "format_disk"}});
        laptop->socket.sendTextMessage("not json");
        // One error each for the unknown target, the unknown action and the text that is not JSON.
        // The first belongs to the first message, hence device_not_found at index 0.
        QTRY_COMPARE(laptop->ofType("error").size(), 3);
        QCOMPARE(laptop->ofType("error")[0]["error"].toString(), "device_not_found");
        QTRY_COMPARE(stranger->ofType("error").size(), 1);
        // Checked after the errors are in, when the service has dealt with the bad messages. The
        // count is still the pause and the seek from before.
        QCOMPARE(phone->ofType("command").size(), 2);

        // A device that leaves drops out of the others' lists.
        phone->socket.close();
        QTRY_COMPARE(laptop->devices().keys(), QStringList({"laptop"}));
    }

    // A device pulls the other devices' latest push, never its own: a paused device would
    // otherwise adopt what it pushed itself.
    void pullLeavesOutTheAskingDevicesOwnPush() {
        const QString as = service.signInAs("listener");
        QVERIFY(!as.isEmpty());
        QCOMPARE(service.put("/player/session", snapshot("desk", 0, 10), as).status, 200);
        QVERIFY(!service.get("/player/session?device_id=desk", as).object().contains("session"));
        QCOMPARE(service.get("/player/session?device_id=sofa", as).at("session.device_id"),
                 QJsonValue("desk"));

        // With both pushed, each device gets the other's, even when its own is newer.
        QCOMPARE(service.put("/player/session", snapshot("sofa", 1, 20), as).status, 200);
        // The push from "sofa" is the newer one, yet that device has to be given the one from
        // "desk".
        QCOMPARE(service.get("/player/session?device_id=sofa", as).at("session.device_id"),
                 QJsonValue("desk"));
        QCOMPARE(service.get("/player/session?device_id=desk", as).at("session.device_id"),
                 QJsonValue("sofa"));
        // A device that has pushed nothing has nothing left out and gets the newest push. The
        // encoded space also shows that a longer name starting with "desk" is accepted.
        QCOMPARE(service.get("/player/session?device_id=desk%20two", as).at("session.device_id"),
                 QJsonValue("sofa"));
    }

    // A device that reconnects replaces its old connection, wherever it stands in the list:
    // here the first of three.
    void reconnectOfADeviceThatIsNotTheLast() {
        auto laptop = connectDevice("laptop", token);
        // Waiting until the laptop stands alone in the list makes it the first entry before the
        // other two join.
        QTRY_COMPARE(laptop->devices().size(), 1);
        auto phone = connectDevice("phone", token);
        auto tablet = connectDevice("tablet", token);
        QTRY_COMPARE(tablet->devices().keys(), QStringList({"laptop", "phone", "tablet"}));

        // The spy must exist before the second connection is opened, or the old socket's closing
        // could go unnoticed.
        QSignalSpy oldClosed(&laptop->socket, &QWebSocket::disconnected);
        auto again = connectDevice("laptop", token);
        // The test does not close the old socket itself, so this signal shows that the service
        // dropped it.
        QVERIFY(oldClosed.wait(5000));
        QTRY_COMPARE(again->devices().keys(), QStringList({"laptop", "phone", "tablet"}));
        QTRY_COMPARE(phone->devices().keys(), QStringList({"laptop", "phone", "tablet"}));
        // Replacing an entry in the middle of the list must not bring the service down.
        QVERIFY(service.isRunning());

        // The new connection takes the commands; the others still hear each other.
        phone->send({{"type", "command"}, {"target", "laptop"}, {"action", "next"}});
        tablet->send({{"type", "command"}, {"target", "phone"}, {"action", "toggle"}});
        QTRY_COMPARE(again->ofType("command").size(), 1);
        QTRY_COMPARE(phone->ofType("command").size(), 1);
        QCOMPARE(phone->ofType("command")[0]["from"].toString(), "tablet");
        // The replaced Device can still be read after its socket closed, and it must not have
        // received the command meant for the new one.
        QVERIFY(laptop->ofType("command").isEmpty());
        QVERIFY(phone->ofType("error").isEmpty());

        again->socket.close();
        phone->socket.close();
        QTRY_COMPARE(tablet->devices().keys(), QStringList({"tablet"}));
    }

    void refusedConnections() {
        Device forged;
        // Watching starts before open(), so that even an immediate refusal is caught.
        QSignalSpy closed(&forged.socket, &QWebSocket::disconnected);
        forged.socket.open(connectUrl("0000", "laptop"));
        QVERIFY(closed.wait(5000));
        // The refusal has to come before any message: a forged ticket must not reveal the user's
        // devices.
        QVERIFY(forged.received.isEmpty());

        // A ticket admits one connection only.
        const QString once = ticket(token);
        Device first;
        first.socket.open(connectUrl(once, "first"));
        // A device list proves that the first connection was admitted and the ticket used up.
        // Opening the second one earlier would leave it open which of the two gets in.
        QTRY_VERIFY(!first.devices().isEmpty());
        Device second;
        QSignalSpy secondClosed(&second.socket, &QWebSocket::disconnected);
        second.socket.open(connectUrl(once, "second"));
        QVERIFY(secondClosed.wait(5000));

        // An ordinary GET without the WebSocket upgrade is told to upgrade, with an error body
        // like other refusals.
        const ServiceReply plain = service.get("/player/connect");
        QCOMPARE(plain.status, 426);
        QCOMPARE(plain.error(), "upgrade_required");
        // No token is passed here: tickets are issued to signed-in users, so the request ends in
        // 401.
        QCOMPARE(service.post("/player/connect/ticket", {}).status, 401);
    }
};

// A QCoreApplication is enough, since sockets and timers need its event loop but nothing is drawn.
QTEST_GUILESS_MAIN(ServiceMusicPlayerTest)
#include "tst_service_music_player.moc"
