#pragma once

#include <QString>
#include <QTemporaryDir>

// A private session bus with an unlocked gnome-keyring on it, for this test process only:
// HOME and XDG_RUNTIME_DIR point into a temporary directory and DBUS_SESSION_BUS_ADDRESS at
// the new bus. Start it before anything in the process talks to the session bus.
class PrivateKeyring {
public:
    PrivateKeyring() = default;
    ~PrivateKeyring();
    PrivateKeyring(const PrivateKeyring&) = delete;
    PrivateKeyring& operator=(const PrivateKeyring&) = delete;

    bool start();
    QString lastError() const { return error_; }

private:
    QTemporaryDir dir_;
    qint64 busPid_ = 0;
    qint64 keyringPid_ = 0;
    QString error_;
};
