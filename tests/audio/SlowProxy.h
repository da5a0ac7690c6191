#pragma once

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

// A TCP relay in front of the service that, while holding, keeps new connections waiting
// `holdMs` before passing them on (a slow network), and relays them at once otherwise. It can
// also go away as a killed service does (refusing connections, cutting the open ones) and come
// back on the same port.
class SlowProxy : public QObject {
public:
    SlowProxy(const QUrl& upstream, int holdMs)
        : upstream_(upstream)
        , holdMs_(holdMs) {
        server_.listen(QHostAddress::LocalHost);
        port_ = server_.serverPort();
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* client = server_.nextPendingConnection())
                accept(client);
        });
    }

    void cutOff() {
        server_.close();
        for (QTcpSocket* socket : findChildren<QTcpSocket*>())
            socket->abort();
    }
    bool comeBack() { return server_.listen(QHostAddress::LocalHost, port_); }

    // The same path and query, through this relay.
    QString url(const QString& pathAndQuery) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(pathAndQuery);
    }
    int connections() const { return connections_; }
    void setHolding(bool holding) { holding_ = holding; }

private:
    void accept(QTcpSocket* client) {
        client->setParent(this);
        ++connections_;
        const int delay = holding_ ? holdMs_ : 0;
        auto* upstream = new QTcpSocket(this);
        QPointer<QTcpSocket> in = client;
        QPointer<QTcpSocket> out = upstream;
        // What the client sends before the relay is open waits in the client's buffer.
        connect(upstream, &QTcpSocket::connected, this, [in, out] {
            if (in && in->bytesAvailable())
                out->write(in->readAll());
        });
        connect(client, &QTcpSocket::readyRead, this, [in, out] {
            if (out && out->state() == QAbstractSocket::ConnectedState)
                out->write(in->readAll());
        });
        connect(upstream, &QTcpSocket::readyRead, this, [in, out] {
            if (in)
                in->write(out->readAll());
        });
        connect(client, &QTcpSocket::disconnected, upstream, &QTcpSocket::disconnectFromHost);
        connect(upstream, &QTcpSocket::disconnected, client, &QTcpSocket::disconnectFromHost);
        QTimer::singleShot(delay, this, [this, out] {
            if (out)
                out->connectToHost(upstream_.host(), quint16(upstream_.port()));
        });
    }

    QTcpServer server_;
    quint16 port_ = 0;
    QUrl upstream_;
    bool holding_ = true;
    int holdMs_;
    int connections_ = 0;
};
