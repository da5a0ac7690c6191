#pragma once

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

// A TCP relay in front of the service that, while holding, keeps new connections waiting
// `holdMs` before passing them on (a slow network), and relays them at once otherwise. The
// service behind it can also go away, as a proxy sees a killed service: open connections are
// cut and new requests answered 502 at once, until it comes back.
class SlowProxy : public QObject {
public:
    SlowProxy(const QUrl& upstream, int holdMs)
        : upstream_(upstream)
        , holdMs_(holdMs) {
        server_.listen(QHostAddress::LocalHost);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* client = server_.nextPendingConnection()) {
                if (away_)
                    refuse(client);
                else
                    accept(client);
            }
        });
    }

    void cutOff() {
        away_ = true;
        for (QTcpSocket* socket : findChildren<QTcpSocket*>())
            socket->abort();
    }
    void comeBack() { away_ = false; }

    // The same path and query, through this relay.
    QString url(const QString& pathAndQuery) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(pathAndQuery);
    }
    int connections() const { return connections_; }
    void setHolding(bool holding) { holding_ = holding; }

private:
    void refuse(QTcpSocket* client) {
        client->setParent(this);
        connect(client, &QTcpSocket::readyRead, client, [client] {
            client->readAll();
            client->write("HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\n"
                          "Connection: close\r\n\r\n");
            client->disconnectFromHost();
        });
    }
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
    QUrl upstream_;
    bool away_ = false;
    bool holding_ = true;
    int holdMs_;
    int connections_ = 0;
};
