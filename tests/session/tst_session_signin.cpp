// The four ways in against the running service: e-mail, the Telegram widget, the Telegram
// bot and the browser hand-off, with their failures as the user sees them.
#include "LoopbackHttpServer.h"
#include "SessionHarness.h"
#include "session/AuthLinkReceiver.h"

#include <QCoro/QCoroSignal>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QUrlQuery>

using namespace zefo;

namespace {

// The service is started with this token and the widget data is signed with it. Both sides must
// use the same one, or the untampered row is refused.
const QString kBotToken = QStringLiteral("123456:test-bot-token");

// Waits for the read and folds every status but Found into an empty string, so an empty result
// means that no value could be had, not which reason there was.
QString stored(CredentialStore& credentials, const QString& key) {
    const CredentialRead read = QCoro::waitFor(credentials.read(key));
    return read.status == CredentialRead::Status::Found ? read.value : QString();
}

// Empty both when nobody is signed in and when the user object has no username, so failure rows
// can compare with an empty name.
QString userName(const SessionStore& store) {
    return store.state().user ? store.state().user->value("username").toString() : QString();
}

// A credential store whose token write waits, as on a keyring prompt, until the test answers
// it: true for a stored token, false for a cancelled or failed prompt.
class PromptingCredentials final : public QObject, public CredentialStore {
    Q_OBJECT
public:
    // Holds what really got through. Tests look in here to tell a token that was stored from one
    // whose prompt was cancelled.
    MemoryCredentials kept;
    // True exactly while a token write is suspended. A test waits for it before emitting answered,
    // since a signal sent before the write listens would be lost and the write would hang.
    bool prompting = false;

    QCoro::Task<CredentialRead> read(QString key) override { return kept.read(key); }
    // Only the token is held back. The verifier is written straight through, so startBrowserLogin
    // can finish without anyone answering a prompt.
    QCoro::Task<bool> write(QString key, QString value) override {
        if (key != kTokenCredential)
            co_return co_await kept.write(key, value);
        prompting = true;
        // Suspends until the next emission of answered and resumes with its argument. On false
        // nothing is written, and the caller learns it from the return value.
        const bool stored = co_await qCoro(this, &PromptingCredentials::answered);
        prompting = false;
        if (stored)
            co_await kept.write(key, value);
        co_return stored;
    }
    QCoro::Task<bool> remove(QString key) override { return kept.remove(key); }

Q_SIGNALS:
    void answered(bool stored);
};

} // namespace

// One service process serves all slots, while each slot and each data row gets its own harness
// with fresh host, network and credentials. Most slots drive a SessionStore to a state and compare
// that state with the stored credentials, the opened pages or the number of requests sent.
// Time-dependent rules use a TestClock, so minutes pass without waiting.
class TestSessionSignIn : public QObject {
    Q_OBJECT

    ServiceFixture service_;
    std::unique_ptr<SessionHarness> h_;

private Q_SLOTS:
    void initTestCase() {
        // The bot is polled every second, which keeps the slots that wait for real polls short.
        // Their timeouts and waits are chosen against this interval.
        QVERIFY2(service_.start({"--telegram-bot-token", kBotToken, "--bot-poll-interval", "1",
                                 "--simulate-telegram-bot"}),
                 qPrintable(service_.lastError()));
    }
    void init() { h_ = std::make_unique<SessionHarness>(service_.origin()); }
    // Stores and receivers are locals of the slots and are gone by now, so none of them outlives
    // the harness it was made from.
    void cleanup() { h_.reset(); }

    // E-mail and password.
    void emailSignIn_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<bool>("rightPassword");
        QTest::addColumn<QString>("name"); // signed in as, or empty
        QTest::addRow("listener") << "listener@zefo.test" << true << "listener";
        QTest::addRow("wrong password") << "listener@zefo.test" << false << "";
        QTest::addRow("unknown address") << "nobody@zefo.test" << true << "";
    }
    void emailSignIn() {
        QFETCH(QString, email);
        QFETCH(bool, rightPassword);
        QFETCH(QString, name);
        auto store = h_->makeStore();
        const QString password = rightPassword ? service_.demoPassword() : QStringLiteral("nope");
        bool sawLoading = false;
        // isLoading is back to false once login has finished, so it can only be caught from the
        // change notifications. The |= keeps one sighting through all later changes.
        auto unsubscribe = store->subscribe(
            [&](const SessionState& now, const SessionState&) { sawLoading |= now.isLoading; });
        finish(store->login(email, password));
        unsubscribe.reset();
        QVERIFY(sawLoading);
        QVERIFY(!store->state().isLoading);
        QCOMPARE(userName(*store), name);
        if (!name.isEmpty()) {
            QVERIFY(store->state().token);
            QCOMPARE(stored(h_->credentials, kTokenCredential), *store->state().token);
            QCOMPARE(store->state().error, std::nullopt);
        } else {
            // The service's own message is what the user reads.
            const ServiceReply direct =
                service_.post("/auth/login", {{"email", email}, {"password", password}});
            // Guards the comparison below: the same refused login is sent directly to learn the
            // expected text, and an empty text would prove nothing about what the user reads.
            QVERIFY(!direct.message().isEmpty());
            QCOMPARE(store->state().error, direct.message());
            QCOMPARE(store->state().token, std::nullopt);
            QCOMPARE(stored(h_->credentials, kTokenCredential), QString());
        }
    }

    // Replies that are not what a sign-in promises show the fixed texts, never a crash.
    void malformedRepliesShowFallbacks_data() {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("shown");
        // Not JSON at all: the parser's own message, as for any error object.
        QTest::addRow("login: html") << QByteArray("/auth/login") << 200 << QByteArray("<html>")
                                     << "JSON syntax error at offset 0";
        // A status of 200 is not enough: without a token in the reply the sign-in counts as failed
        // and the fixed text is shown.
        QTest::addRow("login: no token")
            << QByteArray("/auth/login") << 200 << QByteArray("{\"user\":{}}")
            << SessionStore::kLoginFailed;
        // With no message in the body, the text is built from the request path and the status
        // code.
        QTest::addRow("login: 500 without message")
            << QByteArray("/auth/login") << 500 << QByteArray("{}")
            << "Запрос /auth/login завершился с кодом 500";
        // Every field is present, but an interval of zero would mean polling without a pause, so
        // the whole reply is refused.
        QTest::addRow("bot start: zero interval")
            << QByteArray("/auth/telegram/bot/start") << 200
            << QByteArray("{\"code\":\"c\",\"bot_url\":\"http://x\",\"expires_in\":60,"
                          "\"interval\":0}")
            << SessionStore::kBotStartFailed;
        // Valid JSON of the wrong shape: a list has none of the fields and must end in the same
        // fixed text.
        QTest::addRow("bot start: list") << QByteArray("/auth/telegram/bot/start") << 200
                                         << QByteArray("[]") << SessionStore::kBotStartFailed;
    }
    void malformedRepliesShowFallbacks() {
        QFETCH(QByteArray, path);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, shown);
        LoopbackHttpServer fake;
        fake.answer(path, {status, body});
        SessionHarness h(fake.origin());
        auto store = h.makeStore();
        // The row's path picks the way in. Only the bot has a status of its own, which must show
        // the error as well.
        if (path == "/auth/login") {
            finish(store->login("a@b.c", "p"));
        } else {
            finish(store->startTelegramLogin());
            QCOMPARE(store->state().telegramStatus, TelegramStatus::Error);
        }
        // Compared as a prefix: only the first shown.size() characters count, so a message may go
        // on after the expected text. An absent error becomes empty and fails.
        QCOMPARE(store->state().error.value_or(QString()).left(shown.size()), shown);
        QCOMPARE(store->state().token, std::nullopt);
    }

    void unreachableServiceShowsTheTransportMessage() {
        // Nothing listens on a port that was just found free, so the connection is refused at once
        // instead of running into a timeout.
        SessionHarness h(QStringLiteral("http://127.0.0.1:%1").arg(freePort()));
        auto store = h.makeStore();
        finish(store->login("listener@zefo.test", "x"));
        QVERIFY(store->state().error);
        QVERIFY2(store->state().error->contains("refused", Qt::CaseInsensitive),
                 qPrintable(*store->state().error));
        finish(store->startTelegramLogin());
        QCOMPARE(store->state().telegramStatus, TelegramStatus::Error);
        QVERIFY(store->state().error->contains("refused", Qt::CaseInsensitive));
    }

    // The Telegram login widget hands its signed user object to the service unchanged.
    void widgetSignIn_data() {
        QTest::addColumn<bool>("tampered");
        QTest::addRow("signed by Telegram") << false;
        QTest::addRow("tampered") << true;
    }
    void widgetSignIn() {
        QFETCH(bool, tampered);
        QJsonObject data =
            signTelegramWidgetData({{"id", 700000555},
                                    {"first_name", "Ada"},
                                    {"username", "ada_widget"},
                                    {"auth_date", QDateTime::currentSecsSinceEpoch()}},
                                   kBotToken);
        // Changed after signing, so the signature no longer fits the fields and the service has to
        // refuse the object.
        if (tampered)
            data.insert("username", "mallory");
        auto store = h_->makeStore();
        finish(store->loginWithTelegramWidget(data));
        if (!tampered) {
            QCOMPARE(userName(*store), "ada_widget");
            QCOMPARE(store->state().user->value("telegram_id").toInteger(), 700000555);
        } else {
            // The same object is posted directly to learn the service's own wording, which the
            // store must pass on as it is.
            const ServiceReply direct = service_.post("/auth/telegram/login", data);
            QCOMPARE(store->state().error, direct.message());
            QCOMPARE(store->state().token, std::nullopt);
        }
    }

    // The bot: the chat's button is pressed while the program polls.
    void botSignIn() {
        auto store = h_->makeStore();
        // Not waited for: the task runs up to its first suspension and returns, so Starting can be
        // seen before the service has answered.
        store->startTelegramLogin();
        QCOMPARE(store->state().telegramStatus, TelegramStatus::Starting);
        QTRY_COMPARE(store->state().telegramStatus, TelegramStatus::Waiting);
        const QString botUrl = store->state().telegramBotUrl.value_or(QString());
        QVERIFY(botUrl.startsWith(service_.origin() + "/telegram/bot?start="));
        // Retried, because the page may be opened a little after the status turns to Waiting.
        QTRY_COMPARE(h_->host.opened, QStringList{botUrl});

        // Confirming only changes the service's side. The store learns of it from its next poll,
        // which is why the token is awaited below.
        QCOMPARE(confirmInBotChat(service_, botUrl, 700000777, "Bot User"), 200);
        QTRY_VERIFY_WITH_TIMEOUT(store->state().token.has_value(), 5000);
        QCOMPARE(store->state().telegramStatus, TelegramStatus::Idle);
        QCOMPARE(store->state().telegramBotUrl, std::nullopt);
        QCOMPARE(store->state().user->value("telegram_id").toInteger(), 700000777);
        QCOMPARE(stored(h_->credentials, kTokenCredential), *store->state().token);
    }

    // A 410 leaves the loop at once, even though the program's own deadline (with a stopped
    // clock) never passes.
    void botCodeGoneEndsTheWait() {
        ServiceFixture shortLived;
        // The code lives one second and the first poll comes after three, so that poll already
        // finds it gone. The options differ from the shared service, hence a service of its own.
        QVERIFY(shortLived.start({"--bot-code-lifetime", "1", "--bot-poll-interval", "3"}));
        SessionHarness h(shortLived.origin());
        TestClock clock;
        auto store = h.makeStore(std::nullopt, clock.clock());
        int polls = 0;
        // The hook sees every request by path. Adding the comparison counts one for each poll and
        // nothing for the rest.
        h.network.onRequest = [&](const QString& path, QNetworkReply*) {
            polls += path == "/auth/telegram/bot/poll";
        };
        store->startTelegramLogin();
        QTRY_COMPARE_WITH_TIMEOUT(store->state().telegramStatus, TelegramStatus::Expired, 12000);
        // One poll and no more: a loop that went on after the 410 would have sent a second one.
        QCOMPARE(polls, 1);
        QCOMPARE(store->state().telegramBotUrl, std::nullopt);
        // Expiry is shown through the status alone and leaves the error unset.
        QCOMPARE(store->state().error, std::nullopt);
    }

    // Past the deadline the wait ends even while the service would still accept the code.
    void botDeadlineEndsTheWait() {
        TestClock clock;
        auto store = h_->makeStore(std::nullopt, clock.clock());
        int polls = 0;
        h_->network.onRequest = [&](const QString& path, QNetworkReply*) {
            // The && keeps other paths from being counted. The clock stands still through the
            // first poll and jumps five minutes as the second is sent, so the wait must end before
            // a third.
            if (path == "/auth/telegram/bot/poll" && ++polls == 2)
                clock.now += 300'000;
        };
        store->startTelegramLogin();
        QTRY_COMPARE_WITH_TIMEOUT(store->state().telegramStatus, TelegramStatus::Expired, 12000);
        QCOMPARE(polls, 2);
    }

    // Cancelled while a poll is on the wire: its "ready" answer changes nothing.
    void cancelDuringAnInFlightPoll() {
        auto store = h_->makeStore();
        QPointer<QNetworkReply> inFlight;
        bool answered = false;
        h_->network.onRequest = [&](const QString& path, QNetworkReply* reply) {
            // Lets everything pass that is not a poll, and any poll sent while no bot address is
            // shown.
            if (path != "/auth/telegram/bot/poll" || !store->state().telegramBotUrl)
                return;
            // A poll sent before the chat was confirmed would not be answered with "ready", so
            // only a later one is cancelled.
            if (confirmed_) {
                inFlight = reply;
                // Connected before the cancel, so the end of the reply is noticed even if the
                // cancel itself brings it about.
                connect(reply, &QNetworkReply::finished, [&] { answered = true; });
                store->cancelTelegramLogin();
            }
        };
        store->startTelegramLogin();
        QTRY_COMPARE(store->state().telegramStatus, TelegramStatus::Waiting);
        botUrl_ = *store->state().telegramBotUrl;
        // The first poll comes a second after "waiting"; the chat is confirmed well before.
        confirmed_ = true;
        QCOMPARE(confirmInBotChat(service_, botUrl_, 700000888, "Late"), 200);
        QTRY_VERIFY_WITH_TIMEOUT(answered, 5000);
        // Gives the store time to act on the late answer. Checked at once, a wrong change could
        // still be on its way and go unseen.
        QTest::qWait(50);
        QCOMPARE(store->state().token, std::nullopt);
        QCOMPARE(store->state().telegramStatus, TelegramStatus::Idle);
        QCOMPARE(store->state().telegramBotUrl, std::nullopt);
        // The answer was "ready": the service spent the code on it.
        const ServiceReply again =
            service_.post("/auth/telegram/bot/poll",
                          {{"code", QUrlQuery(QUrl(botUrl_)).queryItemValue("start")}});
        // 404 shows that the code is used up, so the cancelled poll really carried the sign-in and
        // was not merely a pending answer.
        QCOMPARE(again.status, 404);
        // Qt Test uses one object for all slots, so a flag left set would carry over into later
        // ones.
        confirmed_ = false;
    }

    // The browser hand-off: the page gets only the challenge, the link brings the code back.
    void browserSignIn() {
        TestClock clock;
        auto store = h_->makeStore(std::nullopt, clock.clock());
        AuthLinkReceiver links(h_->commands, *store);
        // Waited for, so the receiver is subscribed before the link is delivered; otherwise the
        // delivery could find no listener.
        finish(links.start());

        finish(store->startBrowserLogin());
        QCOMPARE(store->state().browserLoginStatus, BrowserLoginStatus::Waiting);
        const QString challenge = openedChallenge(h_->host);
        QVERIFY(QRegularExpression("^[0-9a-f]{64}$").match(challenge).hasMatch());
        QCOMPARE(store->state().browserLoginUrl,
                 service_.origin() + "/app-login?challenge=" + challenge);
        QCOMPARE(h_->host.opened, QStringList{*store->state().browserLoginUrl});
        const auto record =
            QJsonDocument::fromJson(stored(h_->credentials, kVerifierCredential).toUtf8()).object();
        // The secret stays in the credential store. Hashing the stored verifier must give the very
        // challenge that the opened page received.
        QCOMPARE(challengeFor(record.value("verifier").toString()), challenge);
        QCOMPARE(record.value("createdAt").toInteger(), clock.now);

        const QString code = handOff(service_, "listener", challenge);
        QCOMPARE(code.size(), 48);
        // One minute of the ten has passed, so the verifier is still fresh when the link arrives.
        clock.now += 60'000;
        // The link is delivered in upper case to show that the whole path to the redeem works with
        // either case of the digits.
        QVERIFY(h_->host.deliver({"zefo://auth?code=" + code.toUpper()}));
        QTRY_VERIFY(store->state().token.has_value());
        QCOMPARE(userName(*store), "listener");
        QCOMPARE(store->state().browserLoginStatus, BrowserLoginStatus::Idle);
        QCOMPARE(store->state().browserLoginUrl, std::nullopt);
        // A verifier serves one attempt: success has to remove it as well, not only failure.
        QVERIFY(!h_->memory.contains(kVerifierCredential));
        QCOMPARE(stored(h_->credentials, kTokenCredential), *store->state().token);
    }

    void verifierLifetime_data() {
        QTest::addColumn<qint64>("elapsed");
        QTest::addColumn<bool>("signsIn");
        QTest::addRow("10 minutes") << qint64(600'000) << true;
        QTest::addRow("10 minutes and 1 ms") << qint64(600'001) << false;
    }
    void verifierLifetime() {
        QFETCH(qint64, elapsed);
        QFETCH(bool, signsIn);
        TestClock clock;
        auto store = h_->makeStore(std::nullopt, clock.clock());
        finish(store->startBrowserLogin());
        // Fetched before the clock moves. Only the store's clock is advanced, so the service still
        // holds a young code and a refusal can come from the store's own limit alone.
        const QString code = handOff(service_, "listener", openedChallenge(h_->host));
        int redeems = 0;
        h_->network.onRequest = [&](const QString& path, QNetworkReply*) {
            redeems += path == "/auth/app/redeem";
        };
        clock.now += elapsed;
        finish(store->completeBrowserLogin(code));
        QCOMPARE(store->state().token.has_value(), signsIn);
        // A stale verifier is turned down locally, without a request. At 600000 ms one redeem goes
        // out, at 600001 ms none does.
        QCOMPARE(redeems, signsIn ? 1 : 0);
        QCOMPARE(store->state().error,
                 signsIn ? std::nullopt : std::optional(SessionStore::kBrowserExpired));
        QCOMPARE(store->state().browserLoginStatus, BrowserLoginStatus::Idle);
        // Holds for both rows: an expired attempt clears its verifier just as a completed one
        // does.
        QVERIFY(!h_->memory.contains(kVerifierCredential));
    }

    // The program was closed after the browser opened; the link starts it again.
    void linkAfterRestartSignsIn() {
        TestClock clock;
        QString challenge;
        {
            // The inner block destroys this store, as closing the program would. What survives is
            // the harness's credentials, and with them the verifier.
            auto before = h_->makeStore(std::nullopt, clock.clock());
            finish(before->startBrowserLogin());
            challenge = openedChallenge(h_->host);
        }
        const QString code = handOff(service_, "admin", challenge);
        clock.now += 9 * 60'000;
        // Set before the receiver starts, as the link that launched the program is already there
        // when it first asks the host.
        h_->host.initialLinks = {"zefo://auth?code=" + code};
        auto after = h_->makeStore(std::nullopt, clock.clock());
        // The new store does not take up the waiting state again. The stored verifier alone is
        // enough to complete the sign-in.
        QCOMPARE(after->state().browserLoginStatus, BrowserLoginStatus::Idle);
        AuthLinkReceiver links(h_->commands, *after);
        links.start();
        QTRY_VERIFY(after->state().token.has_value());
        QCOMPARE(userName(*after), "admin");
    }

    // A refused redeem clears the verifier, so the same link again is an expired sign-in.
    void refusedRedeemThenRepeatedLink() {
        auto store = h_->makeStore();
        finish(store->startBrowserLogin());
        // A code made for another attempt's challenge.
        const QString code = handOff(service_, "listener", challengeFor(QString(64, 'a')));
        finish(store->completeBrowserLogin(code));
        // This first refusal comes from the service and names the reason. The second attempt below
        // finds no verifier and gets the store's own text instead.
        QCOMPARE(store->state().error, "The sign-in code belongs to another sign-in attempt");
        QCOMPARE(store->state().browserLoginStatus, BrowserLoginStatus::Idle);
        QVERIFY(!h_->memory.contains(kVerifierCredential));
        finish(store->completeBrowserLogin(code));
        QCOMPARE(store->state().error, SessionStore::kBrowserExpired);
    }

    // While the token is being stored (a keyring prompt), the hand-off stays busy: a second
    // delivery of the link neither redeems again nor says that the sign-in expired. A
    // cancelled prompt still lets the user in for this run.
    void signInStaysBusyWhileTheTokenIsStored_data() {
        QTest::addColumn<bool>("stored");
        QTest::addRow("prompt accepted") << true;
        QTest::addRow("prompt cancelled") << false;
    }
    void signInStaysBusyWhileTheTokenIsStored() {
        QFETCH(bool, stored);
        PromptingCredentials credentials;
        SessionHarness h(service_.origin(), &credentials);
        auto store = h.makeStore();
        finish(store->startBrowserLogin());
        const QString code = handOff(service_, "listener", openedChallenge(h.host));
        int redeems = 0;
        h.network.onRequest = [&](const QString& path, QNetworkReply*) {
            redeems += path == "/auth/app/redeem";
        };
        // Kept as a running task instead of being finished here: it stays suspended in the token
        // write until the prompt is answered.
        auto first = store->completeBrowserLogin(code);
        QTRY_VERIFY(credentials.prompting);
        QCOMPARE(store->state().browserLoginStatus, BrowserLoginStatus::Completing);
        // Must return while the first is still suspended. If it waited for the prompt too, this
        // line would hang, as the answer is only given further down.
        finish(store->completeBrowserLogin(code));
        QCOMPARE(store->state().error, std::nullopt);
        QCOMPARE(store->state().browserLoginStatus, BrowserLoginStatus::Completing);

        // Resumes the suspended write with the row's answer. It may come only after prompting was
        // seen, when the write is known to be listening.
        emit credentials.answered(stored);
        finish(std::move(first));
        QCOMPARE(redeems, 1);
        QCOMPARE(userName(*store), "listener");
        QVERIFY(store->state().token);
        QCOMPARE(store->state().error, std::nullopt);
        QCOMPARE(store->state().browserLoginStatus, BrowserLoginStatus::Idle);
        QCOMPARE(credentials.kept.contains(kTokenCredential), stored);
        // The opposite of what was stored: with a cancelled prompt the session has a token, but
        // the next start will not find it.
        QCOMPARE(store->state().signInNotRemembered, !stored);

        // The notice stays until read, and a later sign-out never carries it over.
        if (!stored) {
            // Dismissing clears the notice only; the session and its token stay.
            store->dismissNotRemembered();
            QCOMPARE(store->state().signInNotRemembered, false);
            QVERIFY(store->state().token);
        }
        finish(store->logout());
        QCOMPARE(store->state().signInNotRemembered, false);
    }

    void linkWithoutPendingSignInIsExpired() {
        auto store = h_->makeStore();
        // The code has the right length, so the missing verifier is the only thing that can stop
        // it.
        finish(store->completeBrowserLogin(QString(48, 'a')));
        QCOMPARE(store->state().error, SessionStore::kBrowserExpired);
    }

    // Two deliveries of one link, and a link after signing in, redeem once.
    void duplicateLinksRedeemOnce() {
        auto store = h_->makeStore();
        AuthLinkReceiver links(h_->commands, *store);
        finish(links.start());
        finish(store->startBrowserLogin());
        const QString code = handOff(service_, "listener", openedChallenge(h_->host));
        int redeems = 0;
        h_->network.onRequest = [&](const QString& path, QNetworkReply*) {
            redeems += path == "/auth/app/redeem";
        };
        const QString link = "zefo://auth?code=" + code;
        // Three deliveries of one link in all, two within a single call. Whichever comes first
        // redeems, and the others must neither send a request nor leave an error.
        h_->host.deliver({link, link});
        h_->host.deliver({link});
        QTRY_VERIFY(store->state().token.has_value());
        // Leaves time for a late second redeem to show up in the count.
        QTest::qWait(100);
        QCOMPARE(redeems, 1);
        QCOMPARE(store->state().error, std::nullopt);
    }

    void hostLinksAreFiltered() {
        auto store = h_->makeStore();
        h_->host.initialLinksFail = true;
        {
            AuthLinkReceiver links(h_->commands, *store);
            // The host fails to give its initial links, yet the receiver must still end up
            // subscribed to later ones.
            finish(links.start());
            QCOMPARE(h_->host.listeners(), 1);
            // One code is a digit short, the other has the right length under a foreign scheme.
            h_->host.deliver(
                {"zefo://auth?code=" + QString(47, 'a'), "https://evil/?code=" + QString(48, 'a')});
            QTest::qWait(50);
            // No sign-in is pending, so a link that got through would have left the expired text
            // here. No error means that both were dropped.
            QCOMPARE(store->state().error, std::nullopt);
        }
        QCOMPARE(h_->host.listeners(), 0);
        // Gone before the host answered: no subscription is left behind.
        auto early = std::make_unique<AuthLinkReceiver>(h_->commands, *store);
        // Not waited for, so the receiver is destroyed while its start may still be under way. The
        // listener count afterwards shows whether the rest of the start subscribed regardless.
        early->start();
        early.reset();
        QTest::qWait(50);
        QCOMPARE(h_->host.listeners(), 0);
    }

    void browserCannotBeOpened() {
        h_->host.openFails = true;
        auto store = h_->makeStore();
        finish(store->startBrowserLogin());
        QCOMPARE(store->state().error, SessionStore::kBrowserFailed);
        QCOMPARE(store->state().browserLoginStatus, BrowserLoginStatus::Idle);
        QCOMPARE(store->state().browserLoginUrl, std::nullopt);
        // A page that never opened cannot bring a code back, so its verifier must not stay behind
        // for a later link.
        QVERIFY(!h_->memory.contains(kVerifierCredential));
    }

    // Starting the browser sign-in while the bot waits cancels the bot for good.
    void browserSignInCancelsTheBot() {
        auto store = h_->makeStore();
        store->startTelegramLogin();
        QTRY_COMPARE(store->state().telegramStatus, TelegramStatus::Waiting);
        const QString botUrl = *store->state().telegramBotUrl;
        finish(store->startBrowserLogin());
        QCOMPARE(store->state().telegramStatus, TelegramStatus::Idle);
        QCOMPARE(store->state().telegramBotUrl, std::nullopt);
        QCOMPARE(store->state().browserLoginStatus, BrowserLoginStatus::Waiting);
        // The chat's button is pressed anyway: the cancelled loop no longer polls.
        int polls = 0;
        // Installed after the cancel, so the count starts at zero and any poll seen from here on
        // comes from a loop that should have ended.
        h_->network.onRequest = [&](const QString& path, QNetworkReply*) {
            polls += path == "/auth/telegram/bot/poll";
        };
        confirmInBotChat(service_, botUrl, 700000999, "Ignored");
        // More than two of the service's one-second poll intervals, long enough for a surviving
        // loop to give itself away.
        QTest::qWait(2500);
        QCOMPARE(polls, 0);
        QCOMPARE(store->state().token, std::nullopt);
        QCOMPARE(store->state().browserLoginStatus, BrowserLoginStatus::Waiting);
    }

private:
    // Set by the slot body and read in its network hook, so that polls are left alone until the
    // chat has been confirmed.
    bool confirmed_ = false;
    QString botUrl_;
};

QTEST_GUILESS_MAIN(TestSessionSignIn)
#include "tst_session_signin.moc"
