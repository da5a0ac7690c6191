#include "ZefoProcess.h"

#include <QDir>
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
            if (w.name == "ZEFO" && w.viewable)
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
        zefo.start();
        const QString pid = QString::number(zefo.process().processId());
        QStringList windows;
        QTRY_VERIFY_WITH_TIMEOUT(!(windows = visibleWindows(pid)).isEmpty(), 15000);
        QCOMPARE(windows.size(), 1);
        QString icon;
        QTRY_VERIFY_WITH_TIMEOUT(!(icon = trayIconWindow(pid)).isEmpty(), 10000);

        // The system's close gesture hides the window; the program stays.
        QProcess::execute(QStringLiteral(X11_CLOSE_BIN), {windows.first()});
        QTRY_VERIFY_WITH_TIMEOUT(visibleWindows(pid).isEmpty(), 5000);
        QTest::qWait(300);
        QCOMPARE(zefo.process().state(), QProcess::Running);

        // A left click on the tray icon brings it back.
        run("xdotool", {"mousemove", "--window", icon, "8", "8", "click", "1"});
        QTRY_COMPARE_WITH_TIMEOUT(visibleWindows(pid).size(), 1, 5000);

        // A second launch while hidden shows the same window and starts nothing new.
        QProcess::execute(QStringLiteral(X11_CLOSE_BIN), {windows.first()});
        QTRY_VERIFY_WITH_TIMEOUT(visibleWindows(pid).isEmpty(), 5000);
        QCOMPARE(zefo.launchAgain({}), 0);
        QTRY_COMPARE_WITH_TIMEOUT(visibleWindows(pid), windows, 5000);

        // Right click opens the menu; its last entry, "Выйти", quits with code 0 even though
        // close-to-tray is on.
        run("xdotool", {"mousemove", "--window", icon, "8", "8", "click", "3"});
        QTest::qWait(700);
        if (!qEnvironmentVariableIsEmpty("ZEFO_SCREENSHOT_DIR"))
            QProcess::execute("import",
                              {"-window", "root",
                               qEnvironmentVariable("ZEFO_SCREENSHOT_DIR") + "/tray-menu.png"});
        run("xdotool", {"key", "Up", "Return"});
        QVERIFY(zefo.process().waitForFinished(5000));
        QCOMPARE(zefo.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(zefo.process().exitCode(), 0);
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
