#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTest>
#include <signal.h>

// A session bus of the test's own (dbus-daemon), and gdbus run against it without blocking
// the event loop, so that this process can answer the calls it makes.
class PrivateBus {
public:
    PrivateBus() {
        QProcess daemon;
        daemon.start(QStringLiteral("dbus-daemon"),
                     {"--session", "--fork", "--print-address=1", "--print-pid=1"});
        if (!daemon.waitForFinished(10000))
            return;
        const QStringList lines =
            QString::fromUtf8(daemon.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        if (lines.size() >= 2) {
            address = lines[0].trimmed();
            pid_ = lines[1].trimmed().toLongLong();
        }
    }
    ~PrivateBus() {
        if (pid_ > 0)
            ::kill(pid_t(pid_), SIGTERM);
    }

    QString address;

    struct Result {
        int exitCode = -1;
        QString output;
        QString errors;
    };

    // Runs `gdbus <arguments>` on this bus.
    Result gdbus(const QStringList& arguments) const {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
        process.setProcessEnvironment(env);
        process.start(QStringLiteral("gdbus"), arguments);
        if (!QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 10000))
            process.kill();
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardOutput()).trimmed(),
                QString::fromUtf8(process.readAllStandardError()).trimmed()};
    }

private:
    qint64 pid_ = 0;
};
