// Profile, statistics, avatar upload and removal, and public user pages.
#include "ServiceFixture.h"

#include <QDateTime>
#include <QTest>

namespace {

// Shared by both sides of the sign-in: the service receives it at start and newcomer() signs with
// it. The signature is accepted only while the two agree.
const QString kBotToken = QStringLiteral("777:profile-test-bot");
// Given to the service as its upload limit in bytes, and used again to build a picture just above
// it. A small value keeps that upload short.
constexpr int kAvatarLimit = 4096;

// A real 1×1 PNG.
const QByteArray kPng = QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUl"
                                               "EQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==");

} // namespace

// One service runs for all slots with a known bot token and avatar limit, and each slot signs in
// as the account it needs. Accounts keep their state between slots, so avatarRoundTrip removes the
// picture it uploads from the listener, and the refused uploads use the admin, whose avatar has to
// stay empty throughout.
class ServiceProfileTest : public QObject {
    Q_OBJECT

private:
    ServiceFixture service;

    // A new account without history, signed in through the Telegram widget.
    QJsonObject newcomer(qint64 telegramId) {
        // The widget data is signed with the bot token and dated now. The returned object is the
        // sign-in reply, whose "token" field authorises later requests.
        return service
            .post("/auth/telegram/login",
                  signTelegramWidgetData({{"id", telegramId},
                                          {"username", "fresh_ears"},
                                          {"auth_date", QDateTime::currentSecsSinceEpoch()}},
                                         kBotToken))
            .object();
    }

private slots:
    void initTestCase() {
        // Each option name is followed by its value as a separate argument, so the numeric limit
        // has to be passed as text.
        QVERIFY2(service.start({"--telegram-bot-token", kBotToken, "--avatar-max-bytes",
                                QString::number(kAvatarLimit)}),
                 qPrintable(service.lastError()));
    }

    void ownProfile() {
        const ServiceReply reply = service.get("/user/profile", service.signInAs("listener"));
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.at("username").toString(), "listener");
        QVERIFY(reply.at("id").isString());
        // This requires a listener without a picture, which holds only before avatarRoundTrip
        // uploads one or after it has removed it.
        QVERIFY(reply.at("avatar_url").isNull());
        QVERIFY(reply.at("telegram_id").isNull());
        QCOMPARE(reply.at("connected_platforms").toArray(), QJsonArray());
    }

    void statsOfANewListener() {
        // A fresh account makes exact zeros possible; the shared listener may already have a
        // history.
        const QJsonObject signIn = newcomer(910000001);
        const ServiceReply stats = service.get("/user/stats", signIn["token"].toString());
        QCOMPARE(stats.status, 200);
        QCOMPARE(stats.at("tracks_listened").toInt(), 0);
        QCOMPARE(stats.at("total_listening_time_seconds").toInt(), 0);
        // With nothing played the top entries are null, not empty strings, while the list is an
        // empty array.
        QVERIFY(stats.at("top_track_id").isNull());
        QVERIFY(stats.at("top_artist_name").isNull());
        QCOMPARE(stats.at("top_artists").toArray(), QJsonArray());
    }

    // Whatever the listener's history, the top artist is the head of the list.
    void statsAreConsistent() {
        const ServiceReply stats = service.get("/user/stats", service.signInAs("listener"));
        QCOMPARE(stats.status, 200);
        const QJsonArray artists = stats.at("top_artists").toArray();
        // An empty history has no first artist to compare with, so the checks apply only when
        // there is one.
        if (!artists.isEmpty()) {
            QCOMPARE(stats.at("top_artist_name"), artists.first()["name"]);
            QCOMPARE(stats.at("top_artist_plays"), artists.first()["plays"]);
            // The total covers all artists, so it cannot be below the plays of a single one: 7
            // plays of the top artist need a total of at least 7.
            QVERIFY(stats.at("tracks_listened").toInt() >= artists.first()["plays"].toInt());
        }
    }

    // Follows one picture through upload, replacement and removal. Each step needs the URL from
    // the step before, so the order matters.
    void avatarRoundTrip() {
        const QString token = service.signInAs("listener");
        const ServiceReply uploaded =
            service.upload("/user/avatar", "file", "me.png", "image/png", kPng, token);
        QCOMPARE(uploaded.status, 200);
        const QString url = uploaded.at("avatar_url").toString();
        QVERIFY(url.startsWith("/avatars/"));
        QCOMPARE(uploaded.at("username").toString(), "listener");
        QCOMPARE(service.get("/auth/me", token).at("avatar_url").toString(), url);

        // No token is sent: avatar links have to open without signing in.
        const ServiceReply image = service.get(url);
        QCOMPARE(image.status, 200);
        QCOMPARE(image.headers.value("content-type"), "image/png");
        // The picture must come back byte for byte, not re-encoded.
        QCOMPARE(image.body, kPng);

        // The same picture again replaces the first.
        const QString second =
            service.upload("/user/avatar", "file", "me.png", "image/png", kPng, token)
                .at("avatar_url")
                .toString();
        // Even identical bytes get a new URL, and the old one stops working, so replaced pictures
        // are not left behind.
        QVERIFY(second != url);
        QCOMPARE(service.get(url).status, 404);

        const ServiceReply removed = service.del("/user/avatar", token);
        QCOMPARE(removed.status, 200);
        QVERIFY(removed.at("avatar_url").isNull());
        QVERIFY(service.get("/auth/me", token).at("avatar_url").isNull());
        // Clearing the profile field is not enough; the stored picture must be gone as well.
        QCOMPARE(service.get(second).status, 404);
    }

    // The declared type and the actual bytes must both be acceptable. One row sends text labelled
    // as PNG, another a real PNG labelled as PDF, and both get 415.
    void avatarRefusals_data() {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        QTest::addRow("text file") << QByteArray("file") << QByteArray("text/plain")
                                   << QByteArray("hello") << 415 << "unsupported_file_type";
        QTest::addRow("text claiming to be PNG")
            << QByteArray("file") << QByteArray("image/png") << QByteArray("<svg onload=alert(1)>")
            << 415 << "unsupported_file_type";
        QTest::addRow("PNG sent as a document")
            << QByteArray("file") << QByteArray("application/pdf") << kPng << 415
            << "unsupported_file_type";
        // The data begins with the real PNG and adds 4096 bytes, so it exceeds the limit by the
        // size of the picture and only its length is at fault.
        QTest::addRow("too large")
            << QByteArray("file") << QByteArray("image/png") << kPng + QByteArray(kAvatarLimit, 'x')
            << 413 << "file_too_large";
        // An upload many times over the limit must still get the same readable 413 reply, not a
        // dropped connection.
        QTest::addRow("far too large") << QByteArray("file") << QByteArray("image/png")
                                       << kPng + QByteArray(200000, 'x') << 413 << "file_too_large";
        QTest::addRow("wrong field")
            << QByteArray("photo") << QByteArray("image/png") << kPng << 400 << "file_missing";
    }

    void avatarRefusals() {
        QFETCH(QByteArray, field);
        QFETCH(QByteArray, type);
        QFETCH(QByteArray, data);
        QFETCH(int, status);
        QFETCH(QString, error);
        const QString token = service.signInAs("admin");
        const ServiceReply reply =
            service.upload("/user/avatar", field, "x.png", type, data, token);
        QCOMPARE(reply.status, status);
        QCOMPARE(reply.error(), error);
        QVERIFY(!reply.message().isEmpty());
        // A refused upload must leave the profile untouched. The check works for every row because
        // no test gives the admin a picture.
        QVERIFY(service.get("/user/profile", token).at("avatar_url").isNull());
    }

    void avatarNeedsAnAdmittedAccount_data() {
        QTest::addColumn<QString>("who");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        QTest::addRow("nobody") << "" << 401 << "unauthorized";
        QTest::addRow("pending") << "pending" << 403 << "account_pending";
        QTest::addRow("banned") << "banned" << 403 << "account_banned";
    }

    void avatarNeedsAnAdmittedAccount() {
        QFETCH(QString, who);
        QFETCH(int, status);
        QFETCH(QString, error);
        // An empty name stands for a visitor who is not signed in and sends an empty token.
        // Pending and banned accounts do get a token, and are turned away when they use it.
        const QString token = who.isEmpty() ? QString() : service.signInAs(who);
        QCOMPARE(service.upload("/user/avatar", "file", "me.png", "image/png", kPng, token).error(),
                 error);
        // Reading is closed to these accounts just like uploading, with the same code on each
        // path.
        for (const QString path : {"/user/profile", "/user/stats", "/users/1"}) {
            const ServiceReply reply = service.get(path, token);
            QCOMPARE(reply.status, status);
            QCOMPARE(reply.error(), error);
        }
        QCOMPARE(service.del("/user/avatar", token).status, status);
    }

    void publicUser() {
        const QString token = service.signInAs("admin");
        // The id is asked from the listener's own session, so the test does not rely on a fixed
        // number. The page is then read as a different user.
        const QString id =
            service.get("/auth/me", service.signInAs("listener")).at("id").toString();
        const ServiceReply reply = service.get("/users/" + id, token);
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.at("id").toString(), id);
        QCOMPARE(reply.at("username").toString(), "listener");
        QVERIFY(reply.at("tracks_listened").isDouble());
        QVERIFY(reply.at("top_artists").isArray());
        // The email stays out of the public page even when an admin is the one looking.
        QVERIFY(!reply.object().contains("email"));
    }

    // Malformed ids get the same answer as unknown ones. Forty nines do not fit in a 64-bit
    // integer, which holds at most 19 or 20 digits, so the overflow must also end in 404.
    void publicUserRefusals_data() {
        QTest::addColumn<QString>("id");
        QTest::addRow("unknown") << "987654";
        QTest::addRow("not a number") << "abc";
        QTest::addRow("encoded path") << "..%2F..%2Fadmin";
        QTest::addRow("huge") << QString(40, '9');
    }

    void publicUserRefusals() {
        QFETCH(QString, id);
        const ServiceReply reply = service.get("/users/" + id, service.signInAs("listener"));
        QCOMPARE(reply.status, 404);
        QCOMPARE(reply.error(), "not_found");
    }
};

QTEST_GUILESS_MAIN(ServiceProfileTest)
#include "tst_service_profile.moc"
