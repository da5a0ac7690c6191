#include "ZefoProcess.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

// Close-to-tray, the tray click and the tray menu, on a real X server with a window manager
// and a real tray host (scripts/test starts Xvfb, openbox and trayer). Driven from outside as
// a user would, with xdotool; every step waits for the state it leads to.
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
    // The tray icon is a small window named after the program; its context menu is a larger
    // one of the same name.
    static QString zefoWindow(const QString& pid, bool menu) {
        for (const XWindow& w : ourWindows(pid))
            if (w.name == "zefo" && w.viewable &&
                (menu ? w.width > 64 : w.width >= 8 && w.width <= 64))
                return w.id;
        return {};
    }

    // Generous: on a loaded machine a start-up or a shutdown takes many seconds.
    static constexpr int kTimeoutMs = 30000;
    // Waits by the wall clock. Each look runs xdotool and xwininfo, slow on a loaded machine;
    // QTRY_* counts only its own pauses and would stretch far past its time-out.
    template <typename Condition> static bool eventually(Condition condition) {
        return QTest::qWaitFor(condition, kTimeoutMs);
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
        QVERIFY(eventually([&] { return !(windows = visibleWindows(pid)).isEmpty(); }));
        QCOMPARE(windows.size(), 1);
        QString icon;
        QVERIFY(eventually([&] { return !(icon = zefoWindow(pid, false)).isEmpty(); }));
        QVERIFY2(zefo.waitForFirstFrame(), qPrintable(zefo.output()));

        // The system's close gesture hides the window; the program stays: it has taken the
        // request and hidden the window, and runs on.
        QProcess::execute(QStringLiteral(X11_CLOSE_BIN), {windows.first()});
        QVERIFY2(zefo.waitForOutput(QStringLiteral("close request; close to tray: on"), kTimeoutMs),
                 qPrintable(zefo.output()));
        QVERIFY2(eventually([&] { return visibleWindows(pid).isEmpty(); }),
                 qPrintable(zefo.output()));
        QCOMPARE(zefo.process().state(), QProcess::Running);

        // A left click on the tray icon brings it back.
        run("xdotool", {"mousemove", "--window", icon, "8", "8", "click", "1"});
        QVERIFY(eventually([&] { return visibleWindows(pid) == windows; }));

        // A second launch while hidden shows the same window and starts nothing new.
        QProcess::execute(QStringLiteral(X11_CLOSE_BIN), {windows.first()});
        QVERIFY2(eventually([&] { return visibleWindows(pid).isEmpty(); }),
                 qPrintable(zefo.output()));
        QCOMPARE(zefo.launchAgain({}, kTimeoutMs), 0);
        QVERIFY(eventually([&] { return visibleWindows(pid) == windows; }));
        QCOMPARE(zefo.process().state(), QProcess::Running);

        // Right click opens the menu; its last entry, "Выйти", quits with code 0 even though
        // close-to-tray is on.
        run("xdotool", {"mousemove", "--window", icon, "8", "8", "click", "3"});
        QVERIFY(eventually([&] { return !zefoWindow(pid, true).isEmpty(); }));
        if (!qEnvironmentVariableIsEmpty("ZEFO_SCREENSHOT_DIR"))
            QProcess::execute("import",
                              {"-window", "root",
                               qEnvironmentVariable("ZEFO_SCREENSHOT_DIR") + "/tray-menu.png"});
        run("xdotool", {"key", "Up", "Return"});
        QVERIFY(zefo.process().waitForFinished(kTimeoutMs));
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
        QVERIFY(eventually([&] { return !(windows = visibleWindows(pid)).isEmpty(); }));
        // Until the client has passed the choice on, the host's default (hide) holds.
        QVERIFY2(zefo.waitForOutput(QStringLiteral("close to tray: off"), kTimeoutMs),
                 qPrintable(zefo.output()));
        // Sent once the window answers: a request that arrives while it is still being built
        // is not guaranteed to reach it.
        QVERIFY2(zefo.waitForFirstFrame(), qPrintable(zefo.output()));
        QProcess::execute(QStringLiteral(X11_CLOSE_BIN), {windows.first()});
        QVERIFY2(zefo.process().waitForFinished(kTimeoutMs), qPrintable(zefo.output()));
        QCOMPARE(zefo.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(zefo.process().exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(TestHostTray)
#include "tst_host_tray.moc"
