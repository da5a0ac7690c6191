#include "ZefoProcess.h"

#include <QDir>
#include <QTime>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

// Close-to-tray, the tray click and the tray menu, on a real X server with a real tray host
// (scripts/test starts Xvfb and trayer). Driven from outside as a user would, with xdotool.
class TestHostTray : public QObject {
    Q_OBJECT

    static QString run(const QString& program, const QStringList& arguments) {
        QProcess p;
        p.start(program, arguments);
        p.waitForFinished(10000);
        return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    }
    // xdotool's name search ignores case, so "ZEFO" (the window) and "zefo" (the tray
    // icon, named after the program) are told apart here.
    struct XWindow {
        QString id;
        QString name;
        int width = 0;
        bool viewable = false;
    };
    static QList<XWindow> ourWindows(const QString& pid) {
        QList<XWindow> windows;
        for (const QString& id : run("xdotool", {"search", "--pid", pid, "--name", "^zefo$"})
                                     .split(u'\n', Qt::SkipEmptyParts)) {
            XWindow w{id, run("xdotool", {"getwindowname", id})};
            const QString info = run("xwininfo", {"-id", id});
            w.viewable = info.contains("IsViewable");
            w.width = QRegularExpression(R"(Width: (\d+))").match(info).captured(1).toInt();
            windows << w;
        }
        return windows;
    }
    static QStringList visibleWindows(const QString& pid) {
        QStringList ids;
        for (const XWindow& w : ourWindows(pid))
            if (w.name.startsWith("ZEFO") && w.viewable)
                ids << w.id;
        return ids;
    }
    static QString trayIconWindow(const QString& pid) {
        for (const XWindow& w : ourWindows(pid))
            if (w.name == "zefo" && w.viewable && w.width >= 8 && w.width <= 64)
                return w.id;
        return {};
    }

private Q_SLOTS:
    void initTestCase() {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X server with a tray host (scripts/test starts them)");
    }

    void closeHidesToTrayAndTheTrayBringsItBack() {
        ZefoProcess zefo(QStringLiteral("xcb"));
        qDebug() << "step" << __LINE__ << QTime::currentTime().toString("mm:ss.zzz");
        zefo.start();
        qDebug() << "step" << __LINE__ << QTime::currentTime().toString("mm:ss.zzz");
        const QString pid = QString::number(zefo.process().processId());
        qDebug() << "step" << __LINE__ << QTime::currentTime().toString("mm:ss.zzz");
        QStringList windows;
        qDebug() << "step" << __LINE__ << QTime::currentTime().toString("mm:ss.zzz");
        QTRY_VERIFY_WITH_TIMEOUT(!(windows = visibleWindows(pid)).isEmpty(), 15000);
        qDebug() << "step" << __LINE__ << QTime::currentTime().toString("mm:ss.zzz");
        QCOMPARE(windows.size(), 1);
        qDebug() << "step" << __LINE__ << QTime::currentTime().toString("mm:ss.zzz");
        QString icon;
        qDebug() << "step" << __LINE__ << QTime::currentTime().toString("mm:ss.zzz");
        QTRY_VERIFY_WITH_TIMEOUT(!(icon = trayIconWindow(pid)).isEmpty(), 10000);
        qDebug() << "step" << __LINE__ << QTime::currentTime().toString("mm:ss.zzz");

        // The system's close gesture hides the window; the program stays.
        QProcess::execute(QStringLiteral(X11_CLOSE_BIN), {windows.first()});
        qDebug() << "step" << __LINE__ << QTime::currentTime().toString("mm:ss.zzz");
        QTRY_VERIFY_WITH_TIMEOUT(visibleWindows(pid).isEmpty(), 5000);
        qDebug() << "step" << __LINE__ << QTime::currentTime().toString("mm:ss.zzz");
        QTest::qWait(300);
        qDebug() << "step" << __LINE__ << QTime::currentTime().toString("mm:ss.zzz");
        QCOMPARE(zefo.process().state(), QProcess::Running);
        qDebug() << "step" << __LINE__ << QTime::currentTime().toString("mm:ss.zzz");

        // A left click on the tray icon brings it back.
        run("xdotool", {"mousemove", "--window", icon, "8", "8", "click", "1"});
        qDebug() << "step" << __LINE__ << QTime::currentTime().toString("mm:ss.zzz");
        QTRY_COMPARE_WITH_TIMEOUT(visibleWindows(pid).size(), 1, 5000);
        qDebug() << "step" << __LINE__ << QTime::currentTime().toString("mm:ss.zzz");

        // A second launch while hidden shows the same window and starts nothing new.
        QProcess::execute(QStringLiteral(X11_CLOSE_BIN), {windows.first()});
        qDebug() << "step" << __LINE__ << QTime::currentTime().toString("mm:ss.zzz");
        QTRY_VERIFY_WITH_TIMEOUT(visibleWindows(pid).isEmpty(), 5000);
        qDebug() << "step" << __LINE__ << QTime::currentTime().toString("mm:ss.zzz");
        QCOMPARE(zefo.launchAgain({}), 0);
        qDebug() << "step" << __LINE__ << QTime::currentTime().toString("mm:ss.zzz");
        QTRY_COMPARE_WITH_TIMEOUT(visibleWindows(pid), windows, 5000);
        qDebug() << "step" << __LINE__ << QTime::currentTime().toString("mm:ss.zzz");

        // Right click opens the menu; its last entry, "Выйти", quits with code 0 even though
        // close-to-tray is on.
        run("xdotool", {"mousemove", "--window", icon, "8", "8", "click", "3"});
        qDebug() << "step" << __LINE__ << QTime::currentTime().toString("mm:ss.zzz");
        QTest::qWait(700);
        qDebug() << "step" << __LINE__ << QTime::currentTime().toString("mm:ss.zzz");
        if (!qEnvironmentVariableIsEmpty("ZEFO_SCREENSHOT_DIR"))
            QProcess::execute("import",
                              {"-window", "root",
                               qEnvironmentVariable("ZEFO_SCREENSHOT_DIR") + "/tray-menu.png"});
        run("xdotool", {"key", "Up", "Return"});
        qDebug() << "step" << __LINE__ << QTime::currentTime().toString("mm:ss.zzz");
        QVERIFY(zefo.process().waitForFinished(5000));
        qDebug() << "step" << __LINE__ << QTime::currentTime().toString("mm:ss.zzz");
        QCOMPARE(zefo.process().exitStatus(), QProcess::NormalExit);
        qDebug() << "step" << __LINE__ << QTime::currentTime().toString("mm:ss.zzz");
        QCOMPARE(zefo.process().exitCode(), 0);
        qDebug() << "step" << __LINE__ << QTime::currentTime().toString("mm:ss.zzz");
    }

    void closingQuitsWhenCloseToTrayIsOff() {
        ZefoProcess zefo(QStringLiteral("xcb"));
        // The listener's stored choice reaches the host at start.
        QDir().mkpath(zefo.environment().value("XDG_CONFIG_HOME") + "/zefo");
        QFile prefs(zefo.environment().value("XDG_CONFIG_HOME") + "/zefo/preferences.ini");
        QVERIFY(prefs.open(QIODevice::WriteOnly));
        prefs.write("[General]\nzefo.window.close_completely=true\n");
        prefs.close();
        zefo.start();
        const QString pid = QString::number(zefo.process().processId());
        QStringList windows;
        QTRY_VERIFY_WITH_TIMEOUT(!(windows = visibleWindows(pid)).isEmpty(), 15000);
        QTest::qWait(500);
        QProcess::execute(QStringLiteral(X11_CLOSE_BIN), {windows.first()});
        QVERIFY(zefo.process().waitForFinished(5000));
        QCOMPARE(zefo.process().exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(TestHostTray)
#include "tst_host_tray.moc"
