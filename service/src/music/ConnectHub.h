#pragma once

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QString>

#include <vector>

class QHttpServer;
class QSqlDatabase;
class QWebSocket;
class ServiceContext;

namespace music {

// The player connection: WebSockets of a user's devices on /player/connect. Each device
// announces its state; every device of the user hears the list of connected devices whenever it
// changes, and a command addressed to one device is passed to it with the sender's id.
class ConnectHub : public QObject {
public:
    static constexpr qint64 kTicketLifetimeSeconds = 60;

    ConnectHub(QHttpServer& server, ServiceContext& service);

    // A single-use ticket that admits one connection of the user within the lifetime.
    QString issueTicket(qint64 userId);

private:
    struct Device {
        QWebSocket* socket = nullptr;
        qint64 userId = 0;
        QString id;
        QString name;
        QString type;
        QJsonValue state;
        qint64 connectedAt = 0;
    };

    void acceptPending(QHttpServer& server);
    void admit(QWebSocket* socket);
    void receive(QWebSocket* socket, const QString& text);
    void forget(QWebSocket* socket);
    void sendDevices(qint64 userId);
    void rememberDevice(const Device& device);
    Device* deviceOf(QWebSocket* socket);

    ServiceContext& m_service;
    std::vector<Device> m_devices;
    struct Ticket {
        qint64 userId = 0;
        qint64 expiresAt = 0;
    };
    QHash<QString, Ticket> m_tickets;
};

// Notes that a player device of the user was active now (table `player_devices`).
void rememberPlayerDevice(const QSqlDatabase& db, qint64 userId, const QString& deviceId,
                          const QString& name, const QString& type);

} // namespace music
