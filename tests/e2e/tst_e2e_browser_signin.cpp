// The real program on a private X server against the running service: the browser hand-off
// from the button press to the signed-in main layout (the link comes back through xdg-open
// and the second-launch path), the bot sign-in from the "other ways", and the gates. Every
// stage is saved as a screenshot under <build>/session-screens.
#include "PrivateKeyring.h"
#include "ScreenDriver.h"
#include "SessionHarness.h"
#include "ZefoProcess.h"
#include "session/KeychainCredentials.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTest>
#include <QUrlQuery>

using namespace zefo;

namespace {

// The primary button's face: the accent at 80 % over the background.
const QColor kPrimary(72, 194, 131);
// The tinted buttons of the other ways (bot, e-mail): the accent faintly over the background.
const QColor kTinted(31, 62, 46);
// Generous: on a loaded machine the start-up alone can take many seconds.
constexpr int kTimeoutMs = 60000;

QString storedToken() {
    KeychainCredentials credentials;
    const CredentialRead read = QCoro::waitFor(credentials.read(kTokenCredential));
    return read.status == CredentialRead::Status::Found ? read.value : QString();
}

} // namespace

class TestE2eBrowserSignIn : public QObject {
    Q_OBJECT

    ScreenDriver screen_;
    PrivateKeyring keyring_;
    ServiceFixture service_;
    QTemporaryDir work_;
    QString shots_ = QStringLiteral(ZEFO_BINARY_DIR "/session-screens");

    QString openedFile() const { return work_.filePath("opened.txt"); }

    QStringList opened() const {
        QFile file(openedFile());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    // The program against `origin`; its browser is a recorder of the addresses it is given.
    void prepare(ZefoProcess& app, const QString& origin) {
        QProcessEnvironment env = app.environment();
        env.insert("ZEFO_SERVICE_ORIGIN", origin);
        env.insert("ZEFO_SITE_ORIGIN", origin);
        env.insert("BROWSER", work_.filePath("browser"));
        env.insert("DISPLAY", screen_.display());
        app.process().setProcessEnvironment(env);
    }

    // The first button of `colour` from the top once one is drawn and laid out (two captures
    // 100 ms apart find it in the same place); empty on time-out.
    QRect waitForButton(QColor colour = kPrimary, int timeoutMs = kTimeoutMs) {
        QRect band;
        const bool found = QTest::qWaitFor(
            [&] {
                const QRect seen = ScreenDriver::findBand(screen_.capture(), colour, 200);
                const bool steady = !seen.isNull() && seen == band;
                band = seen;
                if (!steady)
                    QTest::qWait(100);
                return steady;
            },
            timeoutMs);
        return found ? band : QRect();
    }

    void shoot(const QString& name) {
        QTest::qWait(600); // let animations settle
        QVERIFY(screen_.save(shots_ + "/" + name + ".png"));
    }

private Q_SLOTS:
    void initTestCase() {
        if (!screen_.start())
            QSKIP("no X server");
        if (!keyring_.start())
            QSKIP(qPrintable("no keyring: " + keyring_.lastError()));
        QVERIFY2(service_.start({"--simulate-telegram-bot"}), qPrintable(service_.lastError()));
        QDir().mkpath(shots_);
        QFile browser(work_.filePath("browser"));
        QVERIFY(browser.open(QIODevice::WriteOnly));
        browser.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + openedFile().toUtf8() + "'\n");
        browser.close();
        browser.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    void init() {
        QFile::remove(openedFile());
        KeychainCredentials credentials;
        QCoro::waitFor(credentials.remove(kTokenCredential));
    }

    void browserHandOff() {
        ZefoProcess app(QStringLiteral("xcb"));
        prepare(app, service_.origin());
        app.start();
        const QRect button = waitForButton();
        QVERIFY2(!button.isNull(), qPrintable(app.output()));
        shoot("sign-in");

        screen_.click(button.center());
        QTRY_VERIFY_WITH_TIMEOUT(!opened().isEmpty(), kTimeoutMs);
        const QUrl page(opened().constLast());
        QCOMPARE(page.toString(QUrl::RemoveQuery), service_.origin() + "/app-login");
        const QString challenge = QUrlQuery(page).queryItemValue("challenge");
        QCOMPARE(challenge.size(), 64);
        shoot("browser-waiting");

        // The web half: the service's page, where the user signs in and the page asks for
        // the one-time code.
        QCOMPARE(service_.get("/app-login?challenge=" + challenge).status, 200);
        const QString code = handOff(service_, "listener", challenge);
        QCOMPARE(code.size(), 48);

        // The browser follows the zefo: link; the scheme handler (registered once the window
        // is up) is a second launch.
        QTRY_VERIFY_WITH_TIMEOUT(
            QFile::exists(app.environment().value("XDG_CONFIG_HOME") + "/mimeapps.list"),
            kTimeoutMs);
        QProcess xdgOpen;
        xdgOpen.setProcessEnvironment(app.process().processEnvironment());
        xdgOpen.start("xdg-open", {"zefo://auth?code=" + code});
        QVERIFY(xdgOpen.waitForFinished(kTimeoutMs));
        QCOMPARE(xdgOpen.exitCode(), 0);

        QTRY_VERIFY_WITH_TIMEOUT(!storedToken().isEmpty(), kTimeoutMs);
        const ServiceReply me = service_.get("/auth/me", storedToken());
        QCOMPARE(me.object().value("username").toString(), "listener");
        QTRY_VERIFY_WITH_TIMEOUT(ScreenDriver::findBand(screen_.capture(), kPrimary, 200).isNull(),
                                 kTimeoutMs);
        shoot("main-after-browser-sign-in");
    }

    void botSignInFromOtherWays() {
        ZefoProcess app(QStringLiteral("xcb"));
        prepare(app, service_.origin());
        app.start();
        const QRect button = waitForButton();
        QVERIFY2(!button.isNull(), qPrintable(app.output()));
        // "Other ways" sits right under the main button; pressing it shows the bot button
        // first, then the e-mail one, and the column centres itself anew.
        screen_.click(QPoint(button.center().x(), button.bottom() + 16 + 22));
        const QRect bot = waitForButton(kTinted);
        QVERIFY2(!bot.isNull(), "the other ways did not open");
        shoot("sign-in-other-ways");
        screen_.click(bot.center());
        QTRY_VERIFY_WITH_TIMEOUT(!opened().isEmpty(), kTimeoutMs);
        const QString botUrl = opened().constLast();
        QVERIFY2(botUrl.startsWith(service_.origin() + "/telegram/bot?start="), qPrintable(botUrl));
        shoot("telegram-waiting");

        QCOMPARE(confirmInBotChat(service_, botUrl, 700001234, "E2E"), 200);
        QTRY_VERIFY_WITH_TIMEOUT(!storedToken().isEmpty(), kTimeoutMs);
        QCOMPARE(service_.get("/auth/me", storedToken()).object().value("telegram_id").toInteger(),
                 700001234);
    }

    void gates_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("withRecheck");
        QTest::addRow("pending") << "pending" << true;
        QTest::addRow("banned") << "banned" << false;
        QTest::addRow("offline") << "offline" << true;
        QTest::addRow("loading") << "loading" << false;
    }
    void gates() {
        QFETCH(QString, kind);
        QFETCH(bool, withRecheck);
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

        ZefoProcess app(QStringLiteral("xcb"));
        prepare(app, origin);
        app.start();
        if (withRecheck) {
            QVERIFY2(!waitForButton().isNull(), qPrintable(app.output()));
        } else {
            // Drawn, and given time for a (wrong) button to appear after the check.
            QVERIFY2(app.waitForFirstFrame(), qPrintable(app.output()));
            QTest::qWait(4000);
        }
        shoot("gate-" + kind);
        if (!withRecheck)
            QVERIFY(ScreenDriver::findBand(screen_.capture(), kPrimary, 200).isNull());
    }
};

QTEST_GUILESS_MAIN(TestE2eBrowserSignIn)
#include "tst_e2e_browser_signin.moc"
