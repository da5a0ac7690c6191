#pragma once

#include "ConnectStore.h"
#include "DeviceIdentity.h"
#include "PlayerConnection.h"
#include "SessionSync.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

class QWindow;

namespace zefo {

class PlayerStore;
class Preferences;
class ServiceAccess;

// The player across the listener's devices: the session kept with the service and the live
// connection, both started once with the client, both following the session token and the
// main window (hidden, shown, focused) and the program's end.
class CrossDevice : public QObject {
    Q_OBJECT
public:
    CrossDevice(const ServiceAccess& access, PlayerStore& player, Preferences& preferences,
                const QString& deviceType = QStringLiteral("desktop"),
                SessionSync::Clock clock = {}, QObject* parent = nullptr);
    ~CrossDevice() override;

    // The two start-up routines; once.
    void start();

    const DeviceIdentity& device() const { return device_; }
    ConnectStore& devices() { return devices_; }
    SessionSync& sync() { return sync_; }
    PlayerConnection& connection() { return connection_; }

    void tokenChanged(const QString& now, const QString& prev);
    // Follows the window's visibility and focus for as long as it exists.
    void watchWindow(QWindow* window);
    void windowHidden();
    void windowShown();
    void windowFocused();
    // The program is about to quit: the last snapshot goes out as a keepalive request.
    void aboutToClose();

private:
    DeviceIdentity device_;
    ConnectStore devices_;
    SessionSync sync_;
    PlayerConnection connection_;
    QPointer<QWindow> window_;
    bool windowVisible_ = false;
    QMetaObject::Connection visibilityWatch_;
    QMetaObject::Connection focusWatch_;
};

} // namespace zefo
