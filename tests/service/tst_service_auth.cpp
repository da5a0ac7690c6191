// Sign-in against the real service: e-mail and password, the account check, the Telegram
// widget and bot sign-ins, and the browser hand-off.
#include "ServiceFixture.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>
#include <QThread>
#include <QUrlQuery>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The main instance receives this on its command line, and the tests pass it to
// signTelegramWidgetData. Both need the same text, or correctly signed widget data would be
// refused like the row signed with another bot's token.
const QString kBotToken = QStringLiteral("123456:test-bot-token");

// Makes the secret that the desktop half presents when it redeems a hand-off code: 32 random bytes
// written as 64 hex digits. A second call gives a different value, which
// handoffWrongVerifierSpendsTheCode uses as its wrong verifier.
QString makeVerifier() {
    QByteArray bytes(32, Qt::Uninitialized);
    // The count is in 32-bit words, not bytes: 8 × 4 = 32 fills the array exactly. A larger count
    // would write past the buffer, and a smaller one would leave uninitialized bytes in the
    // verifier.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), 8);
    return QString::fromLatin1(bytes.toHex());
}

// Derives the value that is sent at hand-off in place of the verifier. The hash covers the
// verifier's hex text, not the 32 bytes behind it, and comes out as 64 hex digits, the length that
// handoffRefusals shows to be required.
QString challengeOf(const QString& verifier) {
    return QString::fromLatin1(
        QCryptographicHash::hash(verifier.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// Posts the simulated bot chat's form, as pressing "Войти в ZEFO" does.
ServiceReply pressBotButton(ServiceFixture& service, const QString& code, qint64 telegramId,
                            const QString& name) {
    // Full encoding keeps a name with spaces or non-Latin letters intact inside its field. The
    // empty argument after the body is the token: the press carries no sign-in, just the code and
    // the Telegram account it should be bound to.
    QUrlQuery form;
    form.addQueryItem("code", code);
    form.addQueryItem("telegram_id", QString::number(telegramId));
    form.addQueryItem("name", name);
    return service.request("POST", "/telegram/bot/confirm",
                           form.toString(QUrl::FullyEncoded).toUtf8(), {},
                           {{"Content-Type", "application/x-www-form-urlencoded"}});
}

} // namespace

// Runs the tests against two service instances that live as long as the test object. Qt Test calls
// initTestCase first and then the test slots in the order they are declared, each with the rows of
// its _data slot if it has one. State in an instance carries over from test to test: the account
// that telegramWidget creates stays, and a spent code stays spent. A test that needs a sign-in or
// hand-off code therefore asks for a new one.
class ServiceAuthTest : public QObject {
    Q_OBJECT

private:
    // Knows the bot token, offers the simulated bot chat and keeps the default code lifetimes, so
    // botSignInToReady sees 300 seconds here.
    ServiceFixture service;
    // A second instance with one-second code lifetimes, for expiry.
    ServiceFixture shortLived;

private slots:
    // If a check fails here, Qt Test skips the test functions, so they can rely on both instances
    // having started.
    void initTestCase() {
        QVERIFY2(service.start({"--telegram-bot-token", kBotToken, "--simulate-telegram-bot"}),
                 qPrintable(service.lastError()));
        // No bot token is passed to this instance, and telegramWidgetWithoutBotToken depends on
        // that for its 503. The simulated chat is needed because botSignInExpires also presses the
        // button on an expired code.
        QVERIFY2(shortLived.start({"--bot-code-lifetime", "1", "--handoff-lifetime", "1",
                                   "--simulate-telegram-bot"}),
                 qPrintable(shortLived.lastError()));
    }

    // The rows share one demo password, so each just names an account and what the service has to
    // report about it.
    void emailSignIn_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("status");
        QTest::addRow("admin") << "admin@zefo.test"
                               << "admin"
                               << "active";
        QTest::addRow("listener") << "listener@zefo.test"
                                  << "user"
                                  << "active";
        QTest::addRow("pending") << "pending@zefo.test"
                                 << "user"
                                 << "pending";
        QTest::addRow("banned") << "banned@zefo.test"
                                << "user"
                                << "banned";
        // The reply is compared with email.toLower(), so this row must reach the listener's
        // account and come back in lower case, not as it was typed.
        QTest::addRow("e-mail in another case") << "Listener@ZEFO.test"
                                                << "user"
                                                << "active";
    }

    // Every account can sign in; /auth/me then reports it with its status, so a gate can
    // re-check a pending or banned account.
    void emailSignIn() {
        QFETCH(QString, email);
        QFETCH(QString, role);
        QFETCH(QString, status);
        const ServiceReply login =
            service.post("/auth/login", {{"email", email}, {"password", service.demoPassword()}});
        QCOMPARE(login.status, 200);
        const QString token = login.object().value("token").toString();
        QVERIFY(token.size() >= 32);
        const QJsonObject user = login.object().value("user").toObject();
        QCOMPARE(user.value("email").toString(), email.toLower());
        QCOMPARE(user.value("role").toString(), role);
        QCOMPARE(user.value("status").toString(), status);
        // toString() turns a JSON number into an empty string without complaint, so the type is
        // checked by itself: clients may rely on the id being a string.
        QVERIFY(user.value("id").isString());

        // A second request with the new token shows that it opens a session, and that both
        // endpoints describe the same account. The status has to match for pending and banned rows
        // too, instead of turning into a refusal.
        const ServiceReply me = service.get("/auth/me", token);
        QCOMPARE(me.status, 200);
        QCOMPARE(me.object().value("id"), user.value("id"));
        QCOMPARE(me.object().value("status").toString(), status);
        QCOMPARE(me.object().value("username"), user.value("username"));
    }

    // Bodies are raw bytes because some rows are not valid JSON or not an object. The status
    // separates the cases: 401 for credentials that do not match, 400 for a body of the wrong
    // shape, 413 for one that is too long.
    void refusedSignIn_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        QTest::addRow("wrong password")
            << QByteArray("{\"email\":\"listener@zefo.test\",\"password\":\"not-it\"}") << 401
            << "invalid_credentials";
        // Carries the same status and error code as a wrong password, so the reply does not reveal
        // which of the two was wrong.
        QTest::addRow("unknown e-mail")
            << QByteArray("{\"email\":\"nobody@zefo.test\",\"password\":\"x\"}") << 401
            << "invalid_credentials";
        QTest::addRow("telegram-only account has no password")
            << QByteArray("{\"email\":\"\",\"password\":\"\"}") << 401 << "invalid_credentials";
        QTest::addRow("malformed JSON") << QByteArray("{\"email\": \"a") << 400 << "bad_request";
        QTest::addRow("array body") << QByteArray("[1,2]") << 400 << "bad_request";
        // The account exists, but a value of the wrong type is a malformed request, not a failed
        // password, hence 400 and not 401.
        QTest::addRow("password a number")
            << QByteArray("{\"email\":\"listener@zefo.test\",\"password\":123}") << 400
            << "bad_request";
        QTest::addRow("e-mail missing")
            << QByteArray("{\"password\":\"x\"}") << 400 << "bad_request";
        // This is well-formed JSON with the right field types, so its length is the reason for the
        // refusal.
        QTest::addRow("oversized body")
            << QByteArray("{\"email\":\"x\",\"password\":\"") + QByteArray(70000, 'a') + "\"}"
            << 413 << "payload_too_large";
    }

    void refusedSignIn() {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, error);
        const ServiceReply reply = service.request("POST", "/auth/login", body);
        QCOMPARE(reply.status, status);
        QCOMPARE(reply.error(), error);
        QVERIFY(!reply.message().isEmpty());
        // A refusal must not hand out a session, whatever its status.
        QVERIFY(!reply.object().contains("token"));
    }

    // Passwords are checked beside the event loop: a burst of sign-ins holds nothing else up.
    void signInBurstLeavesTheServiceResponsive() {
        QNetworkAccessManager burst; // connections of its own: the probe does not queue behind
        QElapsedTimer sinceBurst;
        sinceBurst.start();
        // Declared after the manager, so the replies are destroyed before it. The manager is their
        // parent and would delete them itself if it went first, leaving these pointers to delete
        // them again.
        std::vector<std::unique_ptr<QNetworkReply>> logins;
        // Qt opens up to six parallel HTTP connections to one host, so all six sign-ins can be in
        // progress at once instead of waiting in the client.
        for (int i = 0; i < 6; ++i) {
            QNetworkRequest request(QUrl(service.origin() + "/auth/login"));
            request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
            const QJsonObject body{{"email", "listener@zefo.test"}, {"password", "wrong"}};
            logins.emplace_back(burst.post(request, QJsonDocument(body).toJson()));
        }
        // qWait runs the event loop, which the manager needs to send its requests. A plain sleep
        // would leave the burst unsent and the probe would then measure an idle service.
        QTest::qWait(50); // the burst reaches the service first

        QElapsedTimer probe;
        // The probe asks for the public bot configuration, which needs neither a password nor a
        // token, so its time shows how long the service takes to get round to a cheap request.
        probe.start();
        QCOMPARE(service.get("/auth/telegram/config").status, 200);
        const qint64 probeMs = probe.elapsed();
        // Waiting also runs the event loop, so the replies can finish. The time limit is generous
        // because the passwords may be checked slowly on a busy machine.
        QTRY_VERIFY_WITH_TIMEOUT(std::all_of(logins.begin(), logins.end(),
                                             [](const auto& reply) { return reply->isFinished(); }),
                                 60000);
        const qint64 burstMs = sinceBurst.elapsed();
        for (const auto& reply : logins)
            QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 401);
        // The fixed 50 ms wait is taken out of the burst before comparing. With a burst of 650 ms,
        // 600 remain, so a probe of 150 ms passes (450 < 600) and one of 200 ms fails (600 < 600
        // is false). Comparing the two times avoids a fixed limit that would depend on the
        // machine.
        QVERIFY2(probeMs * 3 < burstMs - 50,
                 qPrintable(QStringLiteral("probe %1 ms, burst %2 ms").arg(probeMs).arg(burstMs)));
    }

    // The time of an answer does not tell whether an account has that e-mail.
    void unknownEmailTakesAsLongAsAWrongPassword() {
        // Times one refused sign-in in milliseconds. Any status other than 401 gives -1, which
        // sorts to the front of its list and makes the check on first() fail, so an unexpected
        // reply cannot pass as a fast one.
        auto millisecondsOf = [this](const QString& email) {
            QElapsedTimer clock;
            clock.start();
            const ServiceReply reply =
                service.post("/auth/login", {{"email", email}, {"password", "not the password"}});
            return reply.status == 401 ? clock.nsecsElapsed() / 1e6 : -1.0;
        };
        QList<double> wrongPassword, unknownEmail;
        // The two kinds take turns, so a slow spell of the machine touches both lists. Each
        // unknown address is used once, while the known one repeats.
        for (int i = 0; i < 7; ++i) {
            wrongPassword << millisecondsOf("listener@zefo.test");
            unknownEmail << millisecondsOf("nobody-" + QString::number(i) + "@zefo.test");
        }
        std::sort(wrongPassword.begin(), wrongPassword.end());
        std::sort(unknownEmail.begin(), unknownEmail.end());
        QVERIFY(wrongPassword.first() > 0 && unknownEmail.first() > 0);
        // Index 3 of seven sorted values is the median, with three on either side, so one or two
        // slow outliers do not move it far.
        const double wrong = wrongPassword[3];
        const double unknown = unknownEmail[3];
        // Neither median may reach twice the other. If a wrong password takes 80 ms, an unknown
        // address must take more than 40 and less than 160. An early return for unknown addresses
        // that skips the password work would fall below the lower bound.
        QVERIFY2(unknown * 2 > wrong && wrong * 2 > unknown,
                 qPrintable(QStringLiteral("median %1 ms for an unknown e-mail, %2 ms for a "
                                           "wrong password")
                                .arg(unknown)
                                .arg(wrong)));
    }

    // The made-up token is long enough to pass the length check in emailSignIn but belongs to no
    // session. The 5000-character one must get the same plain 401, not an error about its size.
    void unknownTokens_data() {
        QTest::addColumn<QString>("token");
        QTest::addRow("none") << QString();
        QTest::addRow("made up") << QString(64, 'a');
        QTest::addRow("huge") << QString(5000, 'b');
    }

    void unknownTokens() {
        QFETCH(QString, token);
        const ServiceReply me = service.get("/auth/me", token);
        QCOMPARE(me.status, 401);
        QCOMPARE(me.error(), "unauthorized");
        QVERIFY(!me.message().isEmpty());
    }

    // The configuration is readable without a token, since a sign-in page needs the bot's name
    // before anyone has signed in.
    void telegramConfig() {
        const ServiceReply reply = service.get("/auth/telegram/config");
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.object().value("bot_username").toString(), "zefo_music_bot");
    }

    // A known Telegram id signs in to its account; an unknown one gets a new active account
    // (the demo database starts in the "open" mode).
    void telegramWidget() {
        // Seconds, not milliseconds: the stale row in telegramWidgetRefused_data subtracts its two
        // days from a value in the same unit.
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        const QJsonObject known = signTelegramWidgetData(
            {{"id", 700000101}, {"first_name", "Marta"}, {"auth_date", now}}, kBotToken);
        ServiceReply reply = service.post("/auth/telegram/login", known);
        QCOMPARE(reply.status, 200);
        // The widget data says just "Marta", so the full name comes from the stored account:
        // signing in does not overwrite it with what the widget sent.
        QCOMPARE(reply.at("user.username").toString(), "Marta Lind");
        QCOMPARE(reply.at("user.telegram_id").toInteger(), 700000101);
        QCOMPARE(service.get("/auth/me", reply.at("token").toString()).status, 200);

        // Has both a first name and a username. The new account must take the username, so the
        // expected name is "nova_fm" and not "Nova".
        const QJsonObject fresh = signTelegramWidgetData({{"id", 811000001},
                                                          {"first_name", "Nova"},
                                                          {"username", "nova_fm"},
                                                          {"auth_date", now}},
                                                         kBotToken);
        reply = service.post("/auth/telegram/login", fresh);
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.at("user.username").toString(), "nova_fm");
        QCOMPARE(reply.at("user.status").toString(), "active");
        // The same Telegram id again is the same account.
        const QString id = reply.at("user.id").toString();
        reply = service.post("/auth/telegram/login", fresh);
        QCOMPARE(reply.at("user.id").toString(), id);
    }

    void telegramWidgetRefused_data() {
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        QTest::addColumn<QJsonObject>("data");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        // Signed first and changed afterwards, so the hash belongs to the old id. Changing the id
        // before signing would produce valid data and test nothing.
        QJsonObject tampered =
            signTelegramWidgetData({{"id", 700000101}, {"auth_date", now}}, kBotToken);
        tampered["id"] = 1;
        QTest::addRow("tampered") << tampered << 401 << "invalid_telegram_data";
        // The fields and the signature fit each other, but the key is another bot's, so the
        // service has to check against its own token.
        QTest::addRow("other bot's token")
            << signTelegramWidgetData({{"id", 700000101}, {"auth_date", now}}, "999:other") << 401
            << "invalid_telegram_data";
        // The signature is right and the age is 2 × 86400 = 172800 seconds, so the refusal can
        // come just from the age of auth_date.
        QTest::addRow("two days old")
            << signTelegramWidgetData({{"id", 700000101}, {"auth_date", now - 2 * 86400}},
                                      kBotToken)
            << 401 << "invalid_telegram_data";
        // These fields skip the signing step. A missing hash must count as a failed check, with
        // the same error as a wrong one.
        QTest::addRow("no hash") << QJsonObject{{"id", 700000101}, {"auth_date", now}} << 401
                                 << "invalid_telegram_data";
    }

    void telegramWidgetRefused() {
        QFETCH(QJsonObject, data);
        QFETCH(int, status);
        QFETCH(QString, error);
        const ServiceReply reply = service.post("/auth/telegram/login", data);
        QCOMPARE(reply.status, status);
        QCOMPARE(reply.error(), error);
    }

    // Without a bot token the service has nothing to check a signature against. It answers 503,
    // which says the sign-in method is unavailable, instead of 401, which would blame the data.
    void telegramWidgetWithoutBotToken() {
        const ServiceReply reply = shortLived.post(
            "/auth/telegram/login",
            signTelegramWidgetData({{"id", 1}, {"auth_date", QDateTime::currentSecsSinceEpoch()}},
                                   kBotToken));
        QCOMPARE(reply.status, 503);
        QCOMPARE(reply.error(), "telegram_unavailable");
    }

    // start → pending → the bot chat's button → ready with a token; the code is then spent.
    void botSignInToReady() {
        // The sign-in begins without any token. The code returned here ties together the later
        // polls, the chat page and the button press.
        const ServiceReply start = service.post("/auth/telegram/bot/start", {});
        QCOMPARE(start.status, 200);
        const QString code = start.at("code").toString();
        QVERIFY(!code.isEmpty());
        QCOMPARE(start.at("expires_in").toInt(), 300);
        QCOMPARE(start.at("interval").toInt(), 2);
        const QString botUrl = start.at("bot_url").toString();
        // With the simulated chat the link leads back to this instance; botChatOnlyWhenAsked shows
        // the public link that replaces it otherwise.
        QVERIFY(botUrl.startsWith(service.origin()));

        QCOMPARE(
            service.post("/auth/telegram/bot/poll", {{"code", code}}).object()["status"].toString(),
            "pending");

        // get() takes a path, while the link is absolute, so the origin is cut off the front and
        // the path with its query is left.
        const ServiceReply chat = service.get(botUrl.mid(service.origin().size()));
        QCOMPARE(chat.status, 200);
        QVERIFY(chat.headers.value("content-type").startsWith("text/html"));
        QVERIFY(QString::fromUtf8(chat.body).contains("Войти в ZEFO"));
        // The page has to carry the code, because the button's form sends it back to say which
        // sign-in is being confirmed.
        QVERIFY(chat.body.contains(code.toUtf8()));

        const ServiceReply pressed = pressBotButton(service, code, 700000103, "sora");
        QCOMPARE(pressed.status, 200);
        QVERIFY(QString::fromUtf8(pressed.body).contains("sora"));

        // The press itself gives no token to the test. The waiting client collects it with its
        // next poll, which also uses up the code.
        const ServiceReply ready = service.post("/auth/telegram/bot/poll", {{"code", code}});
        QCOMPARE(ready.status, 200);
        QCOMPARE(ready.at("status").toString(), "ready");
        QCOMPARE(ready.at("user.username").toString(), "sora");
        const ServiceReply me = service.get("/auth/me", ready.at("token").toString());
        // Checks the session's account by the Telegram id that was pressed, not just by the name,
        // which the form supplied as well.
        QCOMPARE(me.at("telegram_id").toInteger(), 700000103);

        // A spent code looks like an unknown one and gives 404. An expired code is told apart by
        // 410, as botSignInExpires shows.
        QCOMPARE(service.post("/auth/telegram/bot/poll", {{"code", code}}).status, 404);
    }

    // Without the simulated chat nothing binds a code to an account (the seeded admin with a
    // Telegram ID included): the link leads to the real bot and the code stays pending.
    void botChatOnlyWhenAsked() {
        // An instance of its own, started without options, since both shared ones have the
        // simulated chat switched on.
        ServiceFixture real;
        QVERIFY2(real.start(), qPrintable(real.lastError()));
        const ServiceReply start = real.post("/auth/telegram/bot/start", {});
        QCOMPARE(start.status, 200);
        const QString code = start.at("code").toString();
        QCOMPARE(start.at("bot_url").toString(), "https://t.me/zefo_music_bot?start=" + code);
        QCOMPARE(real.get("/telegram/bot?start=" + code).status, 404);
        // The press names a known Telegram id, so it would succeed if the form were served. The
        // poll afterwards confirms that it left no trace: the status is still pending and no token
        // is there.
        QCOMPARE(pressBotButton(real, code, 700000102, "dmitry_k").status, 404);
        const ServiceReply poll = real.post("/auth/telegram/bot/poll", {{"code", code}});
        QCOMPARE(poll.at("status").toString(), "pending");
        QVERIFY(!poll.object().contains("token"));
    }

    // The simulated chat lets a caller confirm a code for whatever Telegram id it names, so the
    // service must refuse to start it on an address that other machines can reach.
    void botChatOnlyOnLoopback() {
        ServiceFixture exposed;
        QVERIFY(!exposed.start({"--simulate-telegram-bot", "--host", "0.0.0.0"}));
        // The message is checked as well, because a start can fail for other reasons, such as a
        // port in use, which would prove nothing about the host.
        QVERIFY2(exposed.lastError().contains("loopback"), qPrintable(exposed.lastError()));
        // The same switch with a loopback host must start, which shows that the host was the cause
        // of the refusal above.
        ServiceFixture local;
        QVERIFY2(local.start({"--simulate-telegram-bot", "--host", "127.0.0.1"}),
                 qPrintable(local.lastError()));
    }

    void botSignInExpires() {
        const ServiceReply start = shortLived.post("/auth/telegram/bot/start", {});
        QCOMPARE(start.at("expires_in").toInt(), 1);
        const QString code = start.at("code").toString();
        // The lifetime is one second, so this leaves more than a second to spare for rounding and
        // slow timers.
        QThread::msleep(2100);
        const ServiceReply poll = shortLived.post("/auth/telegram/bot/poll", {{"code", code}});
        QCOMPARE(poll.status, 410);
        QCOMPARE(poll.error(), "code_expired");
        // The button no longer confirms an expired code.
        QCOMPARE(pressBotButton(shortLived, code, 700000103, "sora").status, 410);
        // Polling again still gives 410: asking about an expired code does not remove it and turn
        // the answer into 404.
        QCOMPARE(shortLived.post("/auth/telegram/bot/poll", {{"code", code}}).status, 410);
    }

    // A well-formed code that was not issued gives 404. The other rows fail before any lookup, by
    // type, by a missing field or by not being JSON, and give 400.
    void botPollRefusals_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addRow("unknown code") << QByteArray("{\"code\":\"0123\"}") << 404;
        QTest::addRow("code a number") << QByteArray("{\"code\":5}") << 400;
        QTest::addRow("no code") << QByteArray("{}") << 400;
        QTest::addRow("not JSON") << QByteArray("code=1") << 400;
    }

    void botPollRefusals() {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        const ServiceReply reply = service.request("POST", "/auth/telegram/bot/poll", body);
        QCOMPARE(reply.status, status);
        QVERIFY(!reply.error().isEmpty());
        QVERIFY(!reply.message().isEmpty());
    }

    // The web half signs in and hands a code over; the desktop half redeems it once with its
    // verifier and becomes the same user.
    void handoffRoundTrip_data() {
        QTest::addColumn<bool>("upperCaseCode");
        QTest::addRow("code as given") << false;
        QTest::addRow("code in upper case") << true;
    }

    void handoffRoundTrip() {
        QFETCH(bool, upperCaseCode);
        const QString webToken = service.signInAs("listener");
        const QString verifier = makeVerifier();
        // Needs the web half's token, because the code will stand for that user. Just the
        // challenge is sent; the verifier stays with the desktop half until it redeems the code.
        const ServiceReply handoff =
            service.post("/auth/app/handoff", {{"challenge", challengeOf(verifier)}}, webToken);
        QCOMPARE(handoff.status, 200);
        QString code = handoff.at("code").toString();
        // Codes are 48 lower-case hex digits. redeemRefusals_data builds its short and its
        // never-issued code around the same length.
        QVERIFY(QRegularExpression("^[0-9a-f]{48}$").match(code).hasMatch());
        // A browser or system may change the case of a link, so a code such as "3fa9…" must also
        // be accepted as "3FA9…".
        if (upperCaseCode)
            code = code.toUpper();

        // No token is sent: the code and the matching verifier together are the proof.
        const ServiceReply redeemed =
            service.post("/auth/app/redeem", {{"code", code}, {"verifier", verifier}});
        QCOMPARE(redeemed.status, 200);
        const QString desktopToken = redeemed.at("token").toString();
        QVERIFY(!desktopToken.isEmpty());
        // The desktop half gets a session of its own, not a copy of the web token.
        QVERIFY(desktopToken != webToken);
        QCOMPARE(redeemed.at("user.email").toString(), "listener@zefo.test");
        QCOMPARE(service.get("/auth/me", desktopToken).object()["email"].toString(),
                 "listener@zefo.test");

        // Repeats the request unchanged, with the right verifier, so the refusal can come just
        // from the code having been used.
        const ServiceReply again =
            service.post("/auth/app/redeem", {{"code", code}, {"verifier", verifier}});
        QCOMPARE(again.status, 400);
        QCOMPARE(again.error(), "invalid_code");
    }

    // One wrong guess uses the code up. The first try fails on the verifier, and the second, with
    // the right verifier, fails on the code, so verifiers cannot be tried one after another
    // against one code.
    void handoffWrongVerifierSpendsTheCode() {
        const QString verifier = makeVerifier();
        const QString code = service
                                 .post("/auth/app/handoff", {{"challenge", challengeOf(verifier)}},
                                       service.signInAs("admin"))
                                 .at("code")
                                 .toString();
        const ServiceReply wrong =
            service.post("/auth/app/redeem", {{"code", code}, {"verifier", makeVerifier()}});
        QCOMPARE(wrong.status, 400);
        QCOMPARE(wrong.error(), "invalid_verifier");
        QCOMPARE(service.post("/auth/app/redeem", {{"code", code}, {"verifier", verifier}}).error(),
                 "invalid_code");
    }

    void handoffExpires() {
        const QString verifier = makeVerifier();
        // The sign-in is an argument of the call and so finishes before the code is issued. The
        // time spent checking the password does not eat into the one-second lifetime.
        const QString code = shortLived
                                 .post("/auth/app/handoff", {{"challenge", challengeOf(verifier)}},
                                       shortLived.signInAs("listener"))
                                 .at("code")
                                 .toString();
        QThread::msleep(2100);
        // The verifier is the right one, so age is the reason for the 410.
        const ServiceReply late =
            shortLived.post("/auth/app/redeem", {{"code", code}, {"verifier", verifier}});
        QCOMPARE(late.status, 410);
        QCOMPARE(late.error(), "code_expired");
    }

    void handoffRefusals_data() {
        QTest::addColumn<bool>("withToken");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        // A challenge of valid length and digits. The row without a token uses it so that its 401
        // cannot be caused by the body.
        const QByteArray good = "{\"challenge\":\"" + QByteArray(64, 'a') + "\"}";
        QTest::addRow("no token") << false << good << 401 << "unauthorized";
        // One digit short of 64. The next row has the full length but uses "g", which is not a hex
        // digit, so length and alphabet are tested apart.
        QTest::addRow("63 digits") << true << "{\"challenge\":\"" + QByteArray(63, 'a') + "\"}"
                                   << 400 << "invalid_challenge";
        QTest::addRow("not hex") << true << "{\"challenge\":\"" + QByteArray(64, 'g') + "\"}" << 400
                                 << "invalid_challenge";
        // A wrong JSON type is reported as bad_request, while a string of the wrong form is
        // invalid_challenge.
        QTest::addRow("challenge a number")
            << true << QByteArray("{\"challenge\":7}") << 400 << "bad_request";
    }

    void handoffRefusals() {
        QFETCH(bool, withToken);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, error);
        const ServiceReply reply =
            service.request("POST", "/auth/app/handoff", body,
                            withToken ? service.signInAs("listener") : QString());
        QCOMPARE(reply.status, status);
        QCOMPARE(reply.error(), error);
    }

    void redeemRefusals_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");
        // One digit short. It gets the same error as a well-formed code that was not issued, so a
        // caller learns nothing about how the code failed.
        QTest::addRow("47 digits")
            << "{\"code\":\"" + QByteArray(47, 'a') + "\",\"verifier\":\"x\"}"
            << "invalid_code";
        QTest::addRow("never issued")
            << "{\"code\":\"" + QByteArray(48, 'a') + "\",\"verifier\":\"x\"}"
            << "invalid_code";
        // The code here was not issued either, yet the error is bad_request: missing fields are
        // noticed before the code is looked up.
        QTest::addRow("verifier missing") << "{\"code\":\"" + QByteArray(48, 'a') + "\"}"
                                          << "bad_request";
    }

    void redeemRefusals() {
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        const ServiceReply reply = service.request("POST", "/auth/app/redeem", body);
        QCOMPARE(reply.status, 400);
        QCOMPARE(reply.error(), error);
    }

    // The site's page signs in by e-mail, calls the hand-off and opens the zefo: link.
    void appLoginPage() {
        // The page is fetched but its script is not run. The checks just confirm that it mentions
        // both endpoints and the link that brings the code to the desktop half.
        const ServiceReply page = service.get("/app-login?challenge=" + QString(64, 'a'));
        QCOMPARE(page.status, 200);
        QVERIFY(page.headers.value("content-type").startsWith("text/html"));
        QVERIFY(page.body.contains("/auth/login"));
        QVERIFY(page.body.contains("/auth/app/handoff"));
        QVERIFY(page.body.contains("zefo://auth?code="));
    }

    void unknownEndpointIsJson() {
        // The query decodes to a zero byte and a byte that is not valid UTF-8. The service must
        // answer with its usual JSON error and still be running afterwards.
        const ServiceReply reply = service.get("/no/such/thing?x=%00%ff");
        QCOMPARE(reply.status, 404);
        QCOMPARE(reply.error(), "not_found");
        QVERIFY(service.isRunning());
    }
};

// Creates an application object without a GUI, which gives the network classes their event loop
// and lets the tests run without a display.
QTEST_GUILESS_MAIN(ServiceAuthTest)
#include "tst_service_auth.moc"
