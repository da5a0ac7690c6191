// The real program on the private desktop against the running service: the browser hand-off
// from the button press to the signed-in main layout (the link comes back through xdg-open
// and the second-launch path), the bot sign-in from the "other ways", and the gates. Found
// and pressed through the accessibility tree; every stage is saved as a screenshot under
// <build>/session-screens.
#include "DesktopApp.h"
#include "SessionHarness.h"
#include "session/KeychainCredentials.h"

#include <QFile>
#include <QTcpServer>
#include <QTest>
#include <QUrlQuery>

using namespace zefo;

namespace {

// Generous: on a loaded machine the start-up alone can take many seconds.
constexpr int kTimeoutMs = 60000;

} // namespace

Q_DECLARE_METATYPE(AtspiMatch)

class TestE2eBrowserSignIn : public QObject {
    Q_OBJECT

    TestDesktop desktop_;
    AccessibleDriver& a11y_ = desktop_.a11y;
    ServiceFixture service_;
    QTemporaryDir work_;

    QString openedFile() const { return work_.filePath("opened.txt"); }
    QString browser() const { return work_.filePath("browser"); }

    QStringList opened() const {
        QFile file(openedFile());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }

private Q_SLOTS:
    void initTestCase() {
        if (const QString missing = desktop_.start(); !missing.isEmpty())
            QSKIP(qPrintable(missing));
        // After the keyring: the accessibility bus belongs to this test's own session bus.
        QVERIFY2(a11y_.connect(), qPrintable(a11y_.lastError()));
        QVERIFY2(service_.start({"--simulate-telegram-bot"}), qPrintable(service_.lastError()));
        QFile recorder(browser());
        QVERIFY(recorder.open(QIODevice::WriteOnly));
        recorder.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + openedFile().toUtf8() + "'\n");
        recorder.close();
        recorder.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    void init() {
        QFile::remove(openedFile());
        KeychainCredentials credentials;
        QCoro::waitFor(credentials.remove(kTokenCredential));
    }

    void browserHandOff() {
        DesktopApp app(a11y_, service_.origin(), browser());
        QVERIFY2(app.start(kTimeoutMs), qPrintable(app.report()));
        QVERIFY2(!app.waitFor(uiButton("auth.telegram_sign_in"), kTimeoutMs).isNull(),
                 qPrintable(app.report()));
        QVERIFY(desktop_.shoot("sign-in"));

        QVERIFY(app.press(uiButton("auth.telegram_sign_in"), kTimeoutMs));
        QTRY_VERIFY_WITH_TIMEOUT(!opened().isEmpty(), kTimeoutMs);
        const QUrl page(opened().constLast());
        QCOMPARE(page.toString(QUrl::RemoveQuery), service_.origin() + "/app-login");
        const QString challenge = QUrlQuery(page).queryItemValue("challenge");
        QCOMPARE(challenge.size(), 64);
        QVERIFY2(!app.waitFor(uiLabel("auth.browser_waiting_title"), kTimeoutMs).isNull(),
                 qPrintable(app.report()));
        QVERIFY(desktop_.shoot("browser-waiting"));

        // The web half: the service's page, where the user signs in and the page asks for
        // the one-time code.
        QCOMPARE(service_.get("/app-login?challenge=" + challenge).status, 200);
        const QString code = handOff(service_, "listener", challenge);
        QCOMPARE(code.size(), 48);

        // The browser follows the zefo: link; the scheme handler (registered once the window
        // is up) is a second launch.
        QTRY_VERIFY_WITH_TIMEOUT(
            QFile::exists(app.process().environment().value("XDG_CONFIG_HOME") + "/mimeapps.list"),
            kTimeoutMs);
        QProcess xdgOpen;
        xdgOpen.setProcessEnvironment(app.process().process().processEnvironment());
        xdgOpen.start("xdg-open", {"zefo://auth?code=" + code});
        QVERIFY(xdgOpen.waitForFinished(kTimeoutMs));
        QCOMPARE(xdgOpen.exitCode(), 0);

        QTRY_VERIFY_WITH_TIMEOUT(!storedToken().isEmpty(), kTimeoutMs);
        const ServiceReply me = service_.get("/auth/me", storedToken());
        QCOMPARE(me.object().value("username").toString(), "listener");
        // The main layout replaces the sign-in screen.
        QVERIFY2(!app.waitFor({"page tab", uiText("pages.overview.title")}, kTimeoutMs).isNull(),
                 qPrintable(app.report()));
        QVERIFY2(app.find(uiButton("auth.telegram_sign_in")).isNull(), qPrintable(app.report()));
        QVERIFY(desktop_.shoot("main-after-browser-sign-in"));
    }

    void botSignInFromOtherWays() {
        DesktopApp app(a11y_, service_.origin(), browser());
        QVERIFY2(app.start(kTimeoutMs), qPrintable(app.report()));
        // The bot button is behind "Other ways".
        QVERIFY2(app.find(uiButton("auth.bot_sign_in")).isNull(), qPrintable(app.report()));
        QVERIFY2(app.press(uiButton("auth.other_methods"), kTimeoutMs), qPrintable(app.report()));
        QVERIFY2(!app.waitFor(uiButton("auth.bot_sign_in"), kTimeoutMs).isNull(),
                 qPrintable(app.report()));
        QVERIFY2(!app.find(uiButton("auth.email_sign_in")).isNull(), qPrintable(app.report()));
        QVERIFY(desktop_.shoot("sign-in-other-ways"));
        QVERIFY(app.press(uiButton("auth.bot_sign_in"), kTimeoutMs));
        QTRY_VERIFY_WITH_TIMEOUT(!opened().isEmpty(), kTimeoutMs);
        const QString botUrl = opened().constLast();
        QVERIFY2(botUrl.startsWith(service_.origin() + "/telegram/bot?start="), qPrintable(botUrl));
        QVERIFY2(!app.waitFor(uiLabel("auth.telegram_waiting_title"), kTimeoutMs).isNull(),
                 qPrintable(app.report()));
        QVERIFY(desktop_.shoot("telegram-waiting"));

        QCOMPARE(confirmInBotChat(service_, botUrl, 700001234, "E2E"), 200);
        QTRY_VERIFY_WITH_TIMEOUT(!storedToken().isEmpty(), kTimeoutMs);
        QCOMPARE(service_.get("/auth/me", storedToken()).object().value("telegram_id").toInteger(),
                 700001234);
    }

    // What the gate shows for a stored token: its title (or the busy dots), and whether it
    // offers to check again.
    void gates_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<AtspiMatch>("shown");
        QTest::addColumn<QString>("recheck");
        QTest::addRow("pending") << "pending" << uiLabel("auth.gate.pending_title")
                                 << "auth.gate.check_again";
        QTest::addRow("banned") << "banned" << uiLabel("auth.gate.banned_title") << "";
        QTest::addRow("offline") << "offline" << uiLabel("auth.gate.offline") << "auth.gate.retry";
        QTest::addRow("loading") << "loading"
                                 << AtspiMatch{"indicator", uiText("auth.gate.loading")} << "";
    }
    void gates() {
        QFETCH(QString, kind);
        QFETCH(AtspiMatch, shown);
        QFETCH(QString, recheck);
        QString origin = service_.origin();
        QString token = QStringLiteral("stored-token");
        QTcpServer silent; // accepts and never answers: the check stays unanswered
        if (kind == "pending" || kind == "banned")
            token = service_.signInAs(kind);
        else if (kind == "offline")
            origin = QStringLiteral("http://127.0.0.1:%1").arg(freePort());
        else {
            QVERIFY(silent.listen(QHostAddress::LocalHost));
            origin = QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort());
        }
        KeychainCredentials credentials;
        QVERIFY(QCoro::waitFor(credentials.write(kTokenCredential, token)));

        DesktopApp app(a11y_, origin, browser());
        QVERIFY2(app.start(kTimeoutMs), qPrintable(app.report()));
        QVERIFY2(!app.waitFor(shown, kTimeoutMs).isNull(), qPrintable(app.report()));
        if (!recheck.isEmpty()) {
            QVERIFY2(!app.waitFor(uiButton(recheck), kTimeoutMs).isNull(),
                     qPrintable(app.report()));
        } else {
            // Given time for a (wrong) button to appear after the check.
            if (kind == "loading")
                QTest::qWait(4000);
            QVERIFY2(!app.find(shown).isNull(), qPrintable(app.report()));
            QVERIFY2(app.find(uiButton("auth.gate.retry")).isNull(), qPrintable(app.report()));
            QVERIFY2(app.find(uiButton("auth.gate.check_again")).isNull(),
                     qPrintable(app.report()));
        }
        QVERIFY(desktop_.shoot("gate-" + kind));
    }
};

QTEST_GUILESS_MAIN(TestE2eBrowserSignIn)
#include "tst_e2e_browser_signin.moc"
