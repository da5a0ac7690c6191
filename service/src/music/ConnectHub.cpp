/*
 * Links the players of one user over WebSockets so that they see each other and can control each
 * other. A client gets a ticket from issueTicket, opens a socket with it, and admit trades the
 * ticket for an entry in m_devices. From then on receive handles its messages, and forget removes
 * the entry when the socket disconnects. Changes to a user's entries or their state are followed
 * by sendDevices, which sends the full list to that user's devices. Entries are matched by user id
 * throughout, so neither lists nor commands cross between accounts.
 */
#include "music/ConnectHub.h"

#include "core/Crypto.h"
#include "core/ServiceContext.h"
#include "core/Sql.h"

#include <QHttpServer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrlQuery>
#include <QWebSocket>

#include <algorithm>

namespace music {

namespace {

// In bytes per incoming message; QWebSocket closes a connection that exceeds it.
constexpr qint64 kMessageLimit = 64 * 1024;
constexpr qsizetype kFieldLimit = 100;

const QStringList& knownActions() {
    static const QStringList actions{QStringLiteral("toggle"),   QStringLiteral("play"),
                                     QStringLiteral("pause"),    QStringLiteral("next"),
                                     QStringLiteral("previous"), QStringLiteral("seek")};
    return actions;
}

void sendJson(QWebSocket* socket, const QJsonObject& message) {
    socket->sendTextMessage(
        QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
}

// Reports a problem to the sender only and leaves the connection open.
void sendError(QWebSocket* socket, const QString& code, const QString& message) {
    sendJson(socket,
             QJsonObject{{"type", QStringLiteral("error")}, {"error", code}, {"message", message}});
}

} // namespace

// The hub is a child of the server and is deleted with it, so the captured reference stays valid.
ConnectHub::ConnectHub(QHttpServer& server, ServiceContext& service)
    : QObject(&server)
    , m_service(service) {
    connect(&server, &QHttpServer::newWebSocketConnection, this,
            [this, &server] { acceptPending(server); });
}

// Each call first sweeps out expired tickets, so unused ones do not pile up. A ticket expiring at
// this very second is kept, in line with the >= test in admit.
QString ConnectHub::issueTicket(qint64 userId) {
    const qint64 now = ServiceContext::now();
    for (auto it = m_tickets.begin(); it != m_tickets.end();)
        it = it->expiresAt < now ? m_tickets.erase(it) : std::next(it);
    const QString ticket = randomHex(24);
    m_tickets.insert(ticket, {userId, now + kTicketLifetimeSeconds});
    return ticket;
}

void ConnectHub::acceptPending(QHttpServer& server) {
    // Drains the whole queue, so connections that arrived together are all taken on one signal.
    while (server.hasPendingWebSocketConnections()) {
        QWebSocket* socket = server.nextPendingWebSocketConnection().release();
        // release() gives up the smart pointer's ownership; the hub becomes the parent and deletes
        // the socket at the latest when it dies itself.
        socket->setParent(this);
        socket->setMaxAllowedIncomingMessageSize(kMessageLimit);
        admit(socket);
    }
}

void ConnectHub::admit(QWebSocket* socket) {
    const QUrl url = socket->requestUrl();
    // Form-encoded: "+" is a space.
    const QUrlQuery query(
        url.query(QUrl::FullyEncoded).replace(QLatin1Char('+'), QStringLiteral("%20")));
    auto field = [&](const char* key) {
        return query.queryItemValue(QLatin1String(key), QUrl::FullyDecoded).trimmed();
    };
    const auto ticket = m_tickets.constFind(field("ticket"));
    const bool valid = url.path() == QLatin1String("/player/connect") &&
                       ticket != m_tickets.constEnd() && ticket->expiresAt >= ServiceContext::now();
    const QString deviceId = field("device_id");
    // A refused connection does not use up its ticket. An overlong device id is refused, not cut,
    // since two cut ids could become equal and replace each other.
    if (!valid || deviceId.isEmpty() || deviceId.size() > kFieldLimit) {
        socket->close(QWebSocketProtocol::CloseCodePolicyViolated,
                      valid ? QStringLiteral("device_id is required")
                            : QStringLiteral("Unknown or expired ticket"));
        socket->deleteLater();
        return;
    }
    // Copied before the removal below, which invalidates the iterator. Removing the ticket makes
    // it good for one admission only.
    const qint64 userId = ticket->userId;
    m_tickets.remove(ticket.key());

    // A device that reconnects replaces its old connection. The old entries leave the list
    // before their sockets close: a close can report `disconnected` at once, and its handler
    // erases from the same list.
    std::vector<QWebSocket*> replaced;
    std::erase_if(m_devices, [&](const Device& d) {
        if (d.userId != userId || d.id != deviceId)
            return false;
        replaced.push_back(d.socket);
        return true;
    });
    for (QWebSocket* old : replaced) {
        // Cuts the old socket's signals to the hub, so its closing does not run forget() and send
        // the list once more.
        old->disconnect(this);
        old->close(QWebSocketProtocol::CloseCodeNormal, QStringLiteral("Replaced"));
        old->deleteLater();
    }

    // Name and type are only shown to other devices, so they are cut to the limit instead of
    // refused. The state stays null until the device reports one.
    Device device{socket,
                  userId,
                  deviceId,
                  field("device_name").left(kFieldLimit),
                  field("device_type").left(kFieldLimit),
                  QJsonValue(),
                  ServiceContext::now()};
    m_devices.push_back(device);
    // The entry is listed before the signals are connected, because receive() ignores sockets that
    // have no entry.
    rememberDevice(device);
    connect(socket, &QWebSocket::textMessageReceived, this,
            [this, socket](const QString& text) { receive(socket, text); });
    connect(socket, &QWebSocket::disconnected, this, [this, socket] { forget(socket); });
    sendDevices(userId);
}

// The pointer leads into m_devices and is valid only until that list changes.
ConnectHub::Device* ConnectHub::deviceOf(QWebSocket* socket) {
    const auto it = std::find_if(m_devices.begin(), m_devices.end(),
                                 [socket](const Device& d) { return d.socket == socket; });
    return it == m_devices.end() ? nullptr : &*it;
}

void ConnectHub::receive(QWebSocket* socket, const QString& text) {
    Device* sender = deviceOf(socket);
    if (!sender)
        return;
    // Text that is not a JSON object becomes an empty object and ends in the "Unknown message"
    // reply.
    const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
    const QString type = message.value(QStringLiteral("type")).toString();
    if (type == QLatin1String("state")) {
        const QJsonValue state = message.value(QStringLiteral("state"));
        // Null is allowed and clears the state. A missing "state" key reads as undefined, which is
        // neither, and is refused.
        if (!state.isObject() && !state.isNull()) {
            sendError(socket, QStringLiteral("bad_request"),
                      QStringLiteral("state must be an object"));
            return;
        }
        sender->state = state;
        rememberDevice(*sender);
        sendDevices(sender->userId);
        return;
    }
    if (type == QLatin1String("command")) {
        const QString target = message.value(QStringLiteral("target")).toString();
        const QString action = message.value(QStringLiteral("action")).toString();
        if (!knownActions().contains(action)) {
            sendError(socket, QStringLiteral("bad_request"), QStringLiteral("Unknown action"));
            return;
        }
        const auto receiver =
            std::find_if(m_devices.begin(), m_devices.end(), [&](const Device& d) {
                // The sender's own socket is excluded, so a command aimed at itself gets
                // device_not_found.
                return d.userId == sender->userId && d.id == target && d.socket != socket;
            });
        if (receiver == m_devices.end()) {
            sendError(socket, QStringLiteral("device_not_found"),
                      QStringLiteral("That device is not connected"));
            return;
        }
        QJsonObject command{
            {"type", QStringLiteral("command")}, {"from", sender->id}, {"action", action}};
        // Passed on unchecked, and left out if the sender left it out, so the receiver has to
        // interpret it.
        if (message.contains(QStringLiteral("value")))
            command.insert(QStringLiteral("value"), message.value(QStringLiteral("value")));
        sendJson(receiver->socket, command);
        return;
    }
    sendError(socket, QStringLiteral("bad_request"), QStringLiteral("Unknown message"));
}

void ConnectHub::forget(QWebSocket* socket) {
    const Device* device = deviceOf(socket);
    // Read before the erase, which leaves `device` dangling. Zero means the socket had no entry,
    // and then nobody needs a new list.
    const qint64 userId = device ? device->userId : 0;
    std::erase_if(m_devices, [socket](const Device& d) { return d.socket == socket; });
    socket->deleteLater();
    if (userId)
        sendDevices(userId);
}

// One message serves all recipients, so a device also finds itself in the list. Entries appear in
// order of connection.
void ConnectHub::sendDevices(qint64 userId) {
    QJsonArray list;
    for (const Device& d : m_devices) {
        if (d.userId != userId)
            continue;
        list.append(QJsonObject{{"id", d.id},
                                {"name", d.name},
                                {"type", d.type},
                                {"state", d.state},
                                {"connected_at", d.connectedAt}});
    }
    const QJsonObject message{{"type", QStringLiteral("devices")}, {"devices", list}};
    for (const Device& d : m_devices) {
        if (d.userId == userId)
            sendJson(d.socket, message);
    }
}

// Inserts the device or, if this user already has that id, refreshes its row. This runs on
// connecting and on each state report, so last_active follows both; the playback state itself is
// not stored.
void ConnectHub::rememberDevice(const Device& device) {
    sqlRun(
        m_service.db(),
        QStringLiteral("INSERT INTO player_devices (user_id, device_id, device_name, device_type, "
                       "last_active) VALUES (?, ?, ?, ?, ?) ON CONFLICT (user_id, device_id) DO "
                       "UPDATE SET device_name = excluded.device_name, device_type = "
                       "excluded.device_type, last_active = excluded.last_active"),
        {device.userId, device.id, nullIfEmpty(device.name), nullIfEmpty(device.type),
         ServiceContext::now()});
}

} // namespace music
