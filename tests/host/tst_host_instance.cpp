#include "ZefoProcess.h"

#include <QFile>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTest>

// The single-instance guard and deep-link hand-over, with real processes of the program.
class TestHostInstance : public QObject {
    Q_OBJECT

    static QString socketPath(ZefoProcess& zefo) {
        return zefo.runtimeDir() + QStringLiteral("/zefoplus.zefo.desktop.instance");
    }

    static void sendRaw(const QString& socket, const QByteArray& bytes) {
        QLocalSocket client;
        client.connectToServer(socket);
        QVERIFY(client.waitForConnected(3000));
        client.write(bytes);
        client.waitForBytesWritten(3000);
        client.disconnectFromServer();
        if (client.state() != QLocalSocket::UnconnectedState)
            client.waitForDisconnected(3000);
    }

private Q_SLOTS:
    void secondLaunchHandsOverItsLinksAndEnds() {
        ZefoProcess zefo;
        zefo.start({QStringLiteral("zefo://auth?code=first")});
        // Launched again as soon as the guard listens, while the first is still starting up:
        // the hand-over waits for it instead of getting lost.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(socketPath(zefo)), 10000);
        QCOMPARE(zefo.launchAgain({QStringLiteral("zefo://auth?code=") + QString(48, u'a'),
                                   QStringLiteral("--other"), QStringLiteral("zefo://x")}),
                 0);
        QVERIFY2(zefo.waitForOutput(QStringLiteral("started with 1 deep link(s)")),
                 qPrintable(zefo.output()));
        QVERIFY2(zefo.waitForOutput(QStringLiteral("second launch: 2 deep link(s)")),
                 qPrintable(zefo.output()));
        QCOMPARE(zefo.launchAgain({}), 0);
        QVERIFY(zefo.waitForOutput(QStringLiteral("second launch: 0 deep link(s)")));
        QCOMPARE(zefo.process().state(), QProcess::Running);
        // Codes are secrets: they never reach the log.
        QVERIFY(!zefo.output().contains(QStringLiteral("code=")));
    }

    void hostileMessagesAreDroppedAndTheGuardKeepsWorking() {
        ZefoProcess zefo;
        zefo.start();
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(socketPath(zefo)), 10000);

        sendRaw(socketPath(zefo), QByteArray("{not json"));
        QVERIFY(zefo.waitForOutput(QStringLiteral("dropped a malformed second-launch message")));
        sendRaw(socketPath(zefo), QByteArray(R"({"args": 5})"));
        sendRaw(socketPath(zefo), QByteArray(200 * 1024, 'x'));
        QVERIFY(zefo.waitForOutput(QStringLiteral("dropped a second-launch message: over")));

        QCOMPARE(zefo.launchAgain({QStringLiteral("zefo://auth?code=1")}), 0);
        QVERIFY(zefo.waitForOutput(QStringLiteral("second launch: 1 deep link(s)")));
        QCOMPARE(zefo.process().state(), QProcess::Running);
    }

    void staleSocketOfAKilledInstanceIsReclaimed() {
        ZefoProcess zefo;
        zefo.start();
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(socketPath(zefo)), 10000);
        zefo.process().kill();
        zefo.process().waitForFinished();
        QVERIFY(QFile::exists(socketPath(zefo))); // left behind

        zefo.start();
        QVERIFY(zefo.process().waitForStarted());
        QTest::qWait(1500);
        QCOMPARE(zefo.process().state(), QProcess::Running); // became the primary
        QCOMPARE(zefo.launchAgain({}), 0);
    }

    void failedSchemeRegistrationDoesNotStopStartUp() {
        ZefoProcess zefo;
        // A file where the applications folder should be makes the registration fail.
        QFile blocker(zefo.dataDir() + QStringLiteral("/applications"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        zefo.start();
        QVERIFY2(zefo.waitForOutput(QStringLiteral("failed to register deep links: ")),
                 qPrintable(zefo.output()));
        QTest::qWait(300);
        QCOMPARE(zefo.process().state(), QProcess::Running);
    }

    // What a browser does with a zefo: link where no desktop environment is running: it
    // asks xdg-open, which runs the registered entry's program as a second launch.
    void theRegisteredHandlerOpensLinks() {
        if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
            QSKIP("xdg-open (xdg-utils) is not installed");
        ZefoProcess zefo;
        zefo.start();
        const QString entry = zefo.dataDir() + QStringLiteral("/applications/zefo.desktop");
        const QString mimeApps =
            zefo.environment().value(QStringLiteral("XDG_CONFIG_HOME")) + "/mimeapps.list";
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(entry) && QFile::exists(mimeApps), 20000);
        QFile file(entry);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QVERIFY(text.contains(QStringLiteral("MimeType=x-scheme-handler/zefo;")));
        QVERIFY2(text.contains(QStringLiteral("Exec=%1 %u").arg(QStringLiteral(ZEFO_BIN))),
                 qPrintable(text));

        QProcess xdgOpen;
        QProcessEnvironment env = zefo.environment();
        // xdg-open only asks whether there is a display; no X server answers to this one.
        if (env.value(QStringLiteral("DISPLAY")).isEmpty())
            env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":-1"));
        env.remove(QStringLiteral("BROWSER"));
        xdgOpen.setProcessEnvironment(env);
        xdgOpen.start(QStringLiteral("xdg-open"), {QStringLiteral("zefo://auth?code=opened")});
        QVERIFY(xdgOpen.waitForFinished(20000));
        QCOMPARE(xdgOpen.exitCode(), 0);
        QVERIFY2(zefo.waitForOutput(QStringLiteral("second launch: 1 deep link(s)")),
                 qPrintable(zefo.output()));
    }
};

QTEST_GUILESS_MAIN(TestHostInstance)
#include "tst_host_instance.moc"
