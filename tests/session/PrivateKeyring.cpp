/*
 * Starts a D-Bus session bus and then a gnome-keyring daemon on it, and points this process's
 * environment at both. The order matters: directories first, then the bus, then the keyring, since
 * each step inherits the variables set before it. The process ids read from the daemons' output
 * let the destructor stop them.
 */
#include "PrivateKeyring.h"

#include <QDir>
#include <QProcess>
#include <csignal>
#include <sys/types.h>

namespace {

void stopProcess(qint64 pid) {
    // Zero means never started; kill with 0 would signal the test's own process group.
    if (pid > 0)
        ::kill(pid_t(pid), SIGTERM);
}

} // namespace

PrivateKeyring::~PrivateKeyring() {
    stopProcess(keyringPid_);
    stopProcess(busPid_);
}

bool PrivateKeyring::start() {
    const QString home = dir_.filePath(QStringLiteral("home"));
    const QString runtime = dir_.filePath(QStringLiteral("run"));
    QDir().mkpath(home);
    QDir().mkpath(runtime);
    // The runtime directory must be accessible to its owner alone.
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    qputenv("XDG_DATA_HOME", dir_.filePath(QStringLiteral("data")).toLocal8Bit());
    qunsetenv("XDG_CURRENT_DESKTOP");

    QProcess bus;
    bus.start(QStringLiteral("dbus-daemon"),
              {"--session", "--fork", "--print-address=1", "--print-pid=1"});
    // With --fork the launcher exits once the daemon runs, so its end signals readiness.
    if (!bus.waitForFinished(10000) || bus.exitCode() != 0) {
        error_ = QStringLiteral("dbus-daemon did not start: ") + bus.errorString();
        return false;
    }
    const QList<QByteArray> lines = bus.readAllStandardOutput().trimmed().split('\n');
    if (lines.size() < 2) {
        error_ = QStringLiteral("dbus-daemon printed no address");
        return false;
    }
    busPid_ = lines.at(1).trimmed().toLongLong();
    qputenv("DBUS_SESSION_BUS_ADDRESS", lines.at(0).trimmed());

    QProcess keyring;
    keyring.start(QStringLiteral("gnome-keyring-daemon"), {"--unlock", "--components=secrets"});
    if (!keyring.waitForStarted(10000)) {
        error_ = QStringLiteral("gnome-keyring-daemon did not start: ") + keyring.errorString();
        return false;
    }
    // The password is read from standard input up to its end, hence the close.
    keyring.write("throwaway-test-password");
    keyring.closeWriteChannel();
    if (!keyring.waitForFinished(10000)) {
        error_ = QStringLiteral("gnome-keyring-daemon did not settle");
        return false;
    }
    for (const QByteArray& line : keyring.readAllStandardOutput().split('\n')) {
        // 18 is the length of the prefix.
        if (line.startsWith("GNOME_KEYRING_PID="))
            keyringPid_ = line.mid(18).toLongLong();
        if (line.startsWith("GNOME_KEYRING_CONTROL="))
            qputenv("GNOME_KEYRING_CONTROL", line.mid(22));
    }
    return true;
}
