#pragma once

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <memory>

// A TCP relay in front of the service that spoils its answers to downloads (requests under
// /updates/files/) the way networks do: it cuts the connection after `cutAfter` bytes of the
// answer (a truncated download), or drops the Content-Length header and ends the answer by
// closing the connection (a download whose size is not announced). Other answers pass as
// they are; in Pass mode all of them do. Start the service with --public-origin origin() so the
// feed points here.
class UpdateRelay : public QObject {
public:
    enum class Mode { Pass, CutAfter, UnknownLength };

    explicit UpdateRelay(Mode mode, qint64 cutAfter = 0)
        : mode_(mode)
        , cutAfter_(cutAfter) {
        server_.listen(QHostAddress::LocalHost);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* client = server_.nextPendingConnection())
                accept(client);
        });
    }

    QString origin() const {
        return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort());
    }
    // Where new connections go (an earlier service may have been stopped).
    void setUpstream(const QUrl& upstream) { upstream_ = upstream; }

private:
    struct Connection {
        QPointer<QTcpSocket> in;
        QPointer<QTcpSocket> out;
        bool spoil = false; // the answer now relayed is a download's
        qint64 passed = 0;  // bytes of that answer passed on
        QByteArray head;    // its head, until complete (UnknownLength)
        bool headDone = false;
        qint64 bodyLeft = -1; // body bytes still to come (UnknownLength)
    };

    void accept(QTcpSocket* client) {
        client->setParent(this);
        auto* upstream = new QTcpSocket(this);
        auto c = std::make_shared<Connection>();
        c->in = client;
        c->out = upstream;
        auto forwardRequest = [this, c] {
            if (!c->in || !c->out || c->out->state() != QAbstractSocket::ConnectedState)
                return;
            const QByteArray request = c->in->readAll();
            if (request.startsWith("GET /updates/files/") && mode_ != Mode::Pass) {
                c->spoil = true;
                c->passed = 0;
                c->head.clear();
                c->headDone = false;
            }
            c->out->write(request);
        };
        connect(upstream, &QTcpSocket::connected, this, forwardRequest);
        connect(client, &QTcpSocket::readyRead, this, forwardRequest);
        connect(upstream, &QTcpSocket::readyRead, this, [this, c] { relayAnswer(*c); });
        connect(upstream, &QTcpSocket::disconnected, this, [c] {
            if (c->in)
                c->in->disconnectFromHost();
        });
        connect(upstream, &QTcpSocket::errorOccurred, this, [c] {
            if (c->in)
                c->in->disconnectFromHost();
        });
        connect(client, &QTcpSocket::disconnected, this, [c] {
            if (c->out)
                c->out->disconnectFromHost();
        });
        upstream->connectToHost(upstream_.host(), quint16(upstream_.port()));
    }

    void relayAnswer(Connection& c) {
        if (!c.in || !c.out)
            return;
        QByteArray data = c.out->readAll();
        if (!c.spoil) {
            c.in->write(data);
            return;
        }
        if (mode_ == Mode::CutAfter) {
            if (c.passed + data.size() >= cutAfter_) {
                c.in->write(data.left(cutAfter_ - c.passed));
                c.in->flush();
                c.in->disconnectFromHost();
                c.out->abort();
                return;
            }
            c.passed += data.size();
            c.in->write(data);
            return;
        }
        if (!c.headDone) {
            c.head.append(data);
            const qsizetype end = c.head.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            QByteArray rewritten;
            for (const QByteArray& line : c.head.left(end).split('\n')) {
                const QByteArray lower = line.trimmed().toLower();
                if (lower.startsWith("content-length:")) {
                    c.bodyLeft = lower.mid(15).trimmed().toLongLong();
                    continue;
                }
                if (lower.startsWith("connection:"))
                    continue;
                rewritten += line.trimmed() + "\r\n";
            }
            rewritten += "Connection: close\r\n\r\n";
            data = c.head.mid(end + 4);
            c.in->write(rewritten);
            c.headDone = true;
        }
        c.in->write(data);
        c.bodyLeft -= data.size();
        if (c.bodyLeft <= 0) { // the end of the body is now told by the close
            c.in->flush();
            c.in->disconnectFromHost();
            c.out->abort();
        }
    }

    QTcpServer server_;
    QUrl upstream_;
    Mode mode_;
    qint64 cutAfter_;
};
