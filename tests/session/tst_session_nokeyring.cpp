// Without a credential store (no session bus at all) the secrets stay in memory for the
// session, with one warning that never holds a secret.
#include "SessionHarness.h"
#include "session/KeychainCredentials.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace zefo;

namespace {
// Kept at file scope because a Qt message handler is a plain function pointer and cannot carry
// captured state.
QStringList messages;
void keepMessage(QtMsgType, const QMessageLogContext&, const QString& text) {
    messages << text;
}
} // namespace

// A single sign-in runs with message capture switched on, and the captured texts are then searched
// for the secrets it produced.
class TestSessionNoKeyring : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    ServiceFixture service_;

private Q_SLOTS:
    void initTestCase() {
        // The directory exists but nothing ever listens on this path, so connecting fails. It has
        // to be set before the first use of the session bus, whose connection Qt makes once and
        // then reuses.
        qputenv("DBUS_SESSION_BUS_ADDRESS",
                "unix:path=" + dir_.filePath("no-bus-here").toLocal8Bit());
        QVERIFY2(service_.start(), qPrintable(service_.lastError()));
    }

    void signsInWithSecretsInMemory() {
        KeychainCredentials credentials;
        SessionHarness h(service_.origin(), &credentials);
        auto store = h.makeStore();
        messages.clear();
        qInstallMessageHandler(keepMessage);
        finish(store->startBrowserLogin());
        // Read before the hand-off completes, because completing it removes the verifier record.
        const QString verifierJson = QCoro::waitFor(credentials.read(kVerifierCredential)).value;
        // The hand-off completes from the copy kept in memory.
        finish(store->completeBrowserLogin(handOff(service_, "admin", openedChallenge(h.host))));
        qInstallMessageHandler(nullptr);

        QVERIFY2(store->state().token, qPrintable(store->state().error.value_or("")));
        QVERIFY(!credentials.available());
        const QString token = *store->state().token;
        QCOMPARE(QCoro::waitFor(credentials.read(kTokenCredential)).value, token);
        QVERIFY(verifierJson.contains("verifier"));

        const QStringList warnings = messages.filter("unavailable");
        // Several reads and writes have met the missing store by now, yet the warning may appear
        // only once.
        QCOMPARE(warnings.size(), 1);
        const QString verifier =
            QJsonDocument::fromJson(verifierJson.toUtf8()).object().value("verifier").toString();
        // A failed parse would leave an empty string, which every message contains. Checking the
        // size first shows that the search below looks for the real verifier.
        QCOMPARE(verifier.size(), 64);
        for (const QString& message : std::as_const(messages)) {
            QVERIFY2(!message.contains(token), qPrintable(message));
            QVERIFY2(!message.contains(verifier), qPrintable(message));
        }

        // Sign-out forgets the in-memory token too.
        finish(store->logout());
        QCOMPARE(QCoro::waitFor(credentials.read(kTokenCredential)).status,
                 CredentialRead::Status::Missing);
    }
};

QTEST_GUILESS_MAIN(TestSessionNoKeyring)
#include "tst_session_nokeyring.moc"
