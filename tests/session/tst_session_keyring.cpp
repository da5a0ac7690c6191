// Credentials in a real keyring (gnome-keyring on a private session bus): the token and the
// hand-off verifier survive a restart of the program, and sign-out removes the token.
#include "PrivateKeyring.h"
#include "SessionHarness.h"
#include "session/KeychainCredentials.h"
#include "session/ScreenChoice.h"

#include <QTest>

using namespace zefo;

class TestSessionKeyring : public QObject {
    Q_OBJECT

    PrivateKeyring keyring_;
    ServiceFixture service_;

private Q_SLOTS:
    void initTestCase() {
        if (!keyring_.start())
            QSKIP(qPrintable("no keyring here: " + keyring_.lastError()));
        QVERIFY2(service_.start(), qPrintable(service_.lastError()));
    }

    void storesReadsAndRemoves() {
        KeychainCredentials credentials;
        QVERIFY(QCoro::waitFor(credentials.write("zefo.test.secret", "s3cret")));
        QVERIFY(credentials.available());
        KeychainCredentials another;
        CredentialRead read = QCoro::waitFor(another.read("zefo.test.secret"));
        QCOMPARE(read.status, CredentialRead::Status::Found);
        QCOMPARE(read.value, "s3cret");
        QVERIFY(QCoro::waitFor(another.remove("zefo.test.secret")));
        read = QCoro::waitFor(credentials.read("zefo.test.secret"));
        QCOMPARE(read.status, CredentialRead::Status::Missing);
        QVERIFY(QCoro::waitFor(credentials.remove("zefo.test.never-written")));
    }

    // The program is closed after the browser opened; the link starts a new one, which finds
    // the verifier in the keyring and keeps the token there for the next start.
    void handOffAcrossARestart() {
        TestClock clock;
        QString challenge;
        {
            KeychainCredentials credentials;
            SessionHarness h(service_.origin(), &credentials);
            auto store = h.makeStore(std::nullopt, clock.clock());
            finish(store->startBrowserLogin());
            challenge = openedChallenge(h.host);
        }
        const QString code = handOff(service_, "listener", challenge);
        clock.now += 5 * 60'000;

        QString token;
        {
            KeychainCredentials credentials;
            SessionHarness h(service_.origin(), &credentials);
            auto store = h.makeStore(std::nullopt, clock.clock());
            finish(store->loadStoredToken());
            QCOMPARE(store->state().token, std::nullopt);
            finish(store->completeBrowserLogin(code));
            QVERIFY2(store->state().token, qPrintable(store->state().error.value_or("")));
            token = *store->state().token;
            QCOMPARE(QCoro::waitFor(credentials.read(kVerifierCredential)).status,
                     CredentialRead::Status::Missing);
        }

        KeychainCredentials credentials;
        SessionHarness h(service_.origin(), &credentials);
        auto store = h.makeStore();
        finish(store->loadStoredToken());
        QCOMPARE(store->state().token, token);
        finish(store->restore());
        QCOMPARE(store->state().user->value("username").toString(), "listener");
        finish(store->logout());
        KeychainCredentials after;
        QCOMPARE(QCoro::waitFor(after.read(kTokenCredential)).status,
                 CredentialRead::Status::Missing);
    }

    // At start-up the token is read while the window is built: until the keyring answers the
    // screen is the empty gate, then the stored token is the session's and the gate waits
    // for the account check. A token the store already holds (a sign-in that finished
    // meanwhile) is not replaced by the stored one.
    void readsTheStoredTokenAtStartUp() {
        {
            KeychainCredentials credentials;
            QVERIFY(QCoro::waitFor(credentials.write(kTokenCredential, "stored")));
        }
        KeychainCredentials credentials;
        SessionHarness h(service_.origin(), &credentials);
        auto store = h.makeStore();
        auto reading = store->loadStoredToken();
        QVERIFY(store->state().readingStoredToken);
        QCOMPARE(chooseScreen("/", store->state()), (ScreenChoice{Screen::Gate, GateKind::Blank}));
        finish(std::move(reading));
        QVERIFY(!store->state().readingStoredToken);
        QCOMPARE(store->state().token, "stored");
        QCOMPARE(chooseScreen("/", store->state()),
                 (ScreenChoice{Screen::Gate, GateKind::Loading}));

        auto signedIn = h.makeStore(QStringLiteral("fresh"));
        finish(signedIn->loadStoredToken());
        QCOMPARE(signedIn->state().token, "fresh");
        QVERIFY(QCoro::waitFor(credentials.remove(kTokenCredential)));
    }
};

QTEST_GUILESS_MAIN(TestSessionKeyring)
#include "tst_session_keyring.moc"
