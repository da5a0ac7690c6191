#pragma once

#include "ConnectStore.h"
#include "DeviceIdentity.h"
#include "store/Subscription.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

class QWebSocket;

namespace zefo {

class PlayerStore;
class ServiceAccess;
struct PlayerState;

// The player connection: a WebSocket to the service over which this device announces its
// state, learns the listener's other devices, takes remote-control commands and tells the
// others to pause when it starts playing. A lost connection comes back with a growing wait
// (1 s doubling to 30 s, plus up to 0.5 s) for as long as a session token exists.
class PlayerConnection : public QObject {
    Q_OBJECT
public:
    static constexpr int kStateSettleMs = 800;
    static constexpr int kPlayingStateMs = 10000;

    using Clock = std::function<qint64()>; // wall clock, milliseconds since the epoch
    using Extra = std::function<int()>;    // the random part of a reconnect wait, 0 … 500 ms

    PlayerConnection(const ServiceAccess& access, PlayerStore& player, ConnectStore& devices,
                     DeviceIdentity device, Clock clock = {}, Extra extra = {},
                     QObject* parent = nullptr);
    ~PlayerConnection() override;

    // Follows the player from now on and connects.
    void start();

    QCoro::Task<> connectSocket();
    void disconnectSocket();
    void sendState();
    // `value` is left out of the message when the command has none.
    void sendCommand(const QString& target, const QString& action,
                     const std::optional<QJsonValue>& value = std::nullopt);
    // Runs a remote command on the player: toggle, play, pause, next, previous, seek.
    void applyCommand(const QString& action, const std::optional<QJsonValue>& value);
    // What one received text does (malformed and unknown messages nothing).
    void receive(const QString& text);

    void tokenChanged(const QString& now, const QString& prev);
    void windowShown();

    bool isOpen() const;
    bool hasSocket() const { return !socket_.isNull(); }
    int attempts() const { return attempts_; }
    // The wait of the pending reconnect, or -1 when none is pending.
    int pendingReconnectMs() const { return reconnect_.isActive() ? reconnect_.interval() : -1; }

Q_SIGNALS:
    void opened();
    void closed();
    // A command arrived (for logs and tests); unknown actions change nothing.
    void commandReceived(const QString& from, const QString& action);

private:
    void playerChanged(const PlayerState& now, const PlayerState& prev);
    void scheduleReconnect();
    void socketClosed(QWebSocket* socket);
    void send(const QString& text);

    const ServiceAccess& access_;
    PlayerStore& player_;
    ConnectStore& devices_;
    DeviceIdentity device_;
    Clock clock_;
    Extra extra_;
    QPointer<QWebSocket> socket_;
    int attempts_ = 0;
    QTimer reconnect_;
    QTimer stateSettle_;
    QTimer whilePlaying_;
    Subscription playerWatch_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace zefo
