/*
 * Keeps one WebSocket to the service open while there is a session token. `connectSocket` fetches
 * a ticket and opens the socket with it; once connected, the player's state is announced, and
 * again after changes and regularly while playing. Received device lists go to the store, and
 * commands are applied to the player. A lost socket empties the store and leads through
 * `scheduleReconnect` back to `connectSocket`. `socket_` marks the one current socket, and
 * handlers compare against it so that late signals from an older one do nothing.
 */
#include "PlayerConnection.h"

#include "player/PlayerStore.h"
#include "api/ApiAddresses.h"
#include "services/ServiceAccess.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QUrlQuery>
#include <QWebSocket>
#include <cmath>

Q_LOGGING_CATEGORY(lcConnection, "zefo.playback.connection", QtInfoMsg)

namespace zefo {

namespace {

// The socket address: the service origin as ws(s), the path, then the form-encoded query in
// this order: ticket, device_id, device_name, device_type.
QUrl socketUrl(const ServiceAccess& access, const QString& ticket, const DeviceIdentity& device) {
    // Spaces are left alone by the encoding and turned into plus signs afterwards; a plus in the
    // text is already %2B by then, so "My PC+" gives "My+PC%2B".
    const auto form = [](const QString& text) {
        return QString::fromLatin1(QUrl::toPercentEncoding(text, QByteArrayLiteral("*-._ ")))
            .replace(u' ', u'+');
    };
    const QString query = QStringLiteral("ticket=") + form(ticket) + QStringLiteral("&device_id=") +
                          form(device.id) + QStringLiteral("&device_name=") + form(device.name) +
                          QStringLiteral("&device_type=") + form(device.type);
    return QUrl(access.addresses().webSocketOrigin() + QStringLiteral("/player/connect?") + query,
                QUrl::StrictMode);
}

} // namespace

// An empty clock or extra is replaced by the system time and a random 0 to 500 ms; the bound 501
// is exclusive. The timers are only set up here and run from `start` on.
PlayerConnection::PlayerConnection(const ServiceAccess& access, PlayerStore& player,
                                   ConnectStore& devices, DeviceIdentity device, Clock clock,
                                   Extra extra, QObject* parent)
    : QObject(parent)
    , access_(access)
    , player_(player)
    , devices_(devices)
    , device_(std::move(device))
    , clock_(clock ? std::move(clock) : Clock([] { return QDateTime::currentMSecsSinceEpoch(); }))
    , extra_(extra ? std::move(extra)
                   : Extra([] { return int(QRandomGenerator::global()->bounded(501)); })) {
    reconnect_.setSingleShot(true);
    connect(&reconnect_, &QTimer::timeout, this, [this] { connectSocket(); });
    stateSettle_.setSingleShot(true);
    stateSettle_.setInterval(kStateSettleMs);
    connect(&stateSettle_, &QTimer::timeout, this, &PlayerConnection::sendState);
    whilePlaying_.setInterval(kPlayingStateMs);
    connect(&whilePlaying_, &QTimer::timeout, this, [this] {
        if (player_.state().isPlaying)
            sendState();
    });
}

// The socket is a child object, deleted by QObject's destructor after the members are gone.
// Cutting its signals and aborting it here keeps its handlers from running on a half-destroyed
// object.
PlayerConnection::~PlayerConnection() {
    playerWatch_.reset();
    if (QWebSocket* socket = socket_.data()) {
        socket_.clear();
        socket->disconnect(this);
        socket->abort();
    }
}

void PlayerConnection::start() {
    playerWatch_ = player_.subscribe(
        [this](const PlayerState& now, const PlayerState& prev) { playerChanged(now, prev); });
    // Playback that is already running will not be reported as a change, so its timer has to be
    // started by hand.
    if (player_.state().isPlaying)
        whilePlaying_.start();
    connectSocket();
}

void PlayerConnection::playerChanged(const PlayerState& now, const PlayerState& prev) {
    if (now.isPlaying && !prev.isPlaying) {
        // Only one device plays: the others that do are told to pause.
        for (const RemoteDevice& device : devices_.state().devices) {
            // This also runs when a remote "play" command started playback here, since that passes
            // through the player like a local press.
            if (device.isPlaying)
                sendCommand(device.id, QStringLiteral("pause"));
        }
    }
    if (now.isPlaying != prev.isPlaying) {
        if (now.isPlaying)
            whilePlaying_.start();
        else
            whilePlaying_.stop();
    }
    const auto id = [](const PlayerState& s) {
        return s.track ? std::optional<QString>(s.track->id) : std::nullopt;
    };
    // A step of more than 3 s counts as a seek: 10 to 12 is ignored, 10 to 40 is announced. Each
    // restart of the timer postpones the send, so a burst of changes ends in one message.
    if (id(now) != id(prev) || now.isPlaying != prev.isPlaying ||
        std::abs(now.positionSeconds - prev.positionSeconds) > 3)
        stateSettle_.start();
}

// Does nothing without a token or while a socket exists, so callers need not check either. It
// suspends while the ticket is requested, and whatever was tested before has to be tested again
// afterwards.
QCoro::Task<> PlayerConnection::connectSocket() {
    const QString token = access_.token();
    if (token.isEmpty() || socket_)
        co_return;
    // A weak reference held by the coroutine itself, so it can tell after the wait whether the
    // object still exists.
    std::weak_ptr<int> alive = alive_;
    QString ticket;
    try {
        const QJsonValue answer =
            co_await access_.send(QStringLiteral("POST"), QStringLiteral("/player/connect/ticket"));
        ticket = answer.toObject().value(QStringLiteral("ticket")).toString();
    } catch (...) {
        // No ticket: retried after the wait below.
    }
    // `alive` must be tested first, as the other two read members. A changed token means
    // `tokenChanged` has taken over, and a socket means another call got there first; this ticket
    // is then dropped.
    if (alive.expired() || access_.token() != token || socket_)
        co_return;
    if (ticket.isEmpty()) {
        scheduleReconnect();
        co_return;
    }

    auto* socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    socket_ = socket;
    connect(socket, &QWebSocket::connected, this, [this, socket] {
        if (socket != socket_)
            return;
        // Reset only once connected, so waits keep growing when tickets are granted but the socket
        // fails to open.
        attempts_ = 0;
        sendState();
        Q_EMIT opened();
    });
    connect(socket, &QWebSocket::textMessageReceived, this, [this, socket](const QString& text) {
        if (socket == socket_)
            receive(text);
    });
    connect(socket, &QWebSocket::disconnected, this, [this, socket] { socketClosed(socket); });
    // A failed connect may end without a disconnected signal: an error closes as well.
    connect(socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
            [this, socket] { socketClosed(socket); });
    socket->open(socketUrl(access_, ticket, device_));
}

// Error and disconnect may both arrive for one socket; the first clears `socket_`, so the second
// returns at the comparison and only one reconnect is planned.
void PlayerConnection::socketClosed(QWebSocket* socket) {
    if (socket != socket_)
        return; // forgotten already, or a later socket took its place
    socket_.clear();
    // Signals are cut before the abort, which could otherwise call back into this method. The
    // deletion is deferred because the socket may be the one emitting right now.
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
    devices_.setState({});
    Q_EMIT closed();
    if (!access_.token().isEmpty())
        scheduleReconnect();
}

void PlayerConnection::scheduleReconnect() {
    reconnect_.stop();
    // The wait uses the count before it is raised: the first retry comes after 1000 ms plus the
    // extra, the second after 2000.
    reconnect_.setInterval(reconnectDelayMs(attempts_, extra_()));
    ++attempts_;
    reconnect_.start();
}

// A deliberate end: the signals are cut before closing, so neither `closed` nor a reconnect
// follows.
void PlayerConnection::disconnectSocket() {
    reconnect_.stop();
    if (QWebSocket* socket = socket_.data()) {
        socket_.clear();
        socket->disconnect(this);
        socket->close();
        socket->deleteLater();
    }
    devices_.setState({});
}

bool PlayerConnection::isOpen() const {
    return socket_ && socket_->state() == QAbstractSocket::ConnectedState;
}

// Texts are dropped, not queued, while the socket is still connecting or absent; the state sent on
// connecting brings the other side up to date.
void PlayerConnection::send(const QString& text) {
    if (isOpen())
        socket_->sendTextMessage(text);
}

void PlayerConnection::sendState() {
    send(stateMessage(deviceState(player_.state(), clock_())));
}

void PlayerConnection::sendCommand(const QString& target, const QString& action,
                                   const std::optional<QJsonValue>& value) {
    send(commandMessage(target, action, value));
}

void PlayerConnection::receive(const QString& text) {
    ConnectMessage message = parseConnectMessage(text, device_.id);
    if (auto* devices = std::get_if<DevicesMessage>(&message)) {
        devices_.setState({std::move(devices->devices)});
    } else if (auto* command = std::get_if<CommandMessage>(&message)) {
        // An unknown action changes nothing in the player, but `commandReceived` is still emitted
        // for it.
        applyCommand(command->action, command->value);
        Q_EMIT commandReceived(command->from, command->action);
    }
}

void PlayerConnection::applyCommand(const QString& action, const std::optional<QJsonValue>& value) {
    const bool playing = player_.state().isPlaying;
    // The player is driven through a toggle, so "play" and "pause" look at the current state
    // first; a repeated "pause" would otherwise start playback again.
    if (action == QLatin1String("toggle"))
        player_.togglePlay();
    else if (action == QLatin1String("play")) {
        if (!playing)
            player_.togglePlay();
    } else if (action == QLatin1String("pause")) {
        if (playing)
            player_.togglePlay();
    } else if (action == QLatin1String("next"))
        player_.nextTrack();
    else if (action == QLatin1String("previous"))
        player_.previousTrack();
    else if (action == QLatin1String("seek")) {
        if (value && value->isDouble() && std::isfinite(value->toDouble()))
            player_.seekTo(value->toDouble());
    }
}

// The old socket goes before the new attempt, as `connectSocket` returns at once while one exists.
// An empty token leaves the connection down with no retry pending.
void PlayerConnection::tokenChanged(const QString& now, const QString& prev) {
    if (now == prev)
        return;
    disconnectSocket();
    attempts_ = 0;
    if (!now.isEmpty())
        connectSocket();
}

void PlayerConnection::windowShown() {
    if (socket_)
        return;
    // Coming back to the window skips the rest of a long wait and begins the backoff again at its
    // shortest.
    attempts_ = 0;
    reconnect_.stop();
    connectSocket();
}

} // namespace zefo
