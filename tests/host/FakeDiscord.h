#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QtEndian>
#include <functional>

// A stand-in for the Discord desktop app: a real Unix socket at `path` that reads frames and
// answers the handshake as told. Runs on the test's event loop.
class FakeDiscord : public QObject {
public:
    struct Frame {
        quint32 opcode = 0;
        QByteArray payload;
        QByteArray raw; // header and payload as they came
        qint64 atMs = 0;
        int connection = 0; // 1 for the first connection, and so on
        const QJsonObject json() const { return QJsonDocument::fromJson(payload).object(); }
    };
    // Hang up right after answering the handshake.
    bool hangUpAfterReply = false;
    // The bytes sent back on a handshake (none: a peer that never answers); the default is
    // a READY frame.
    std::function<QByteArray()> handshakeReply = [] { return ready(); };

    static QByteArray ready() {
        return frame(1, R"({"cmd":"DISPATCH","data":{"v":1},"evt":"READY","nonce":null})");
    }

    static QByteArray frame(quint32 opcode, const QByteArray& payload) {
        QByteArray header(8, Qt::Uninitialized);
        qToLittleEndian<quint32>(opcode, header.data());
        qToLittleEndian<quint32>(quint32(payload.size()), header.data() + 4);
        return header + payload;
    }

    explicit FakeDiscord(QString path)
        : path_(std::move(path)) {
        clock_.start();
        QObject::connect(&server_, &QLocalServer::newConnection, this, [this] { accept(); });
    }

    bool listen() {
        QLocalServer::removeServer(path_);
        return server_.listen(path_);
    }
    // Gone, as when Discord quits: the socket file is removed and connections are closed.
    void stop() {
        server_.close();
        for (const auto& socket : std::as_const(sockets_))
            if (socket)
                socket->abort();
        sockets_.clear();
    }

    QList<Frame> frames;
    int connections() const { return connections_; }
    QList<Frame> framesWith(quint32 opcode) const {
        QList<Frame> result;
        for (const Frame& f : frames)
            if (f.opcode == opcode)
                result << f;
        return result;
    }
    qint64 elapsedMs() const { return clock_.elapsed(); }

private:
    void accept() {
        while (QLocalSocket* socket = server_.nextPendingConnection()) {
            const int number = ++connections_;
            sockets_ << socket;
            auto buffer = std::make_shared<QByteArray>();
            QObject::connect(socket, &QLocalSocket::readyRead, socket,
                             [this, socket, buffer, number] { read(*socket, *buffer, number); });
        }
    }
    void read(QLocalSocket& socket, QByteArray& buffer, int number) {
        buffer += socket.readAll();
        while (buffer.size() >= 8) {
            const quint32 length = qFromLittleEndian<quint32>(buffer.constData() + 4);
            if (buffer.size() < 8 + qsizetype(length))
                return;
            Frame f{qFromLittleEndian<quint32>(buffer.constData()), buffer.mid(8, length),
                    buffer.left(8 + length), clock_.elapsed(), number};
            buffer.remove(0, 8 + length);
            frames << f;
            if (f.opcode == 0) {
                const QByteArray reply = handshakeReply();
                if (!reply.isEmpty())
                    socket.write(reply);
                if (hangUpAfterReply) {
                    socket.flush();
                    socket.disconnectFromServer();
                    return;
                }
            } else if (f.opcode == 1) {
                socket.write(frame(1, R"({"cmd":"SET_ACTIVITY","evt":null})"));
            }
        }
    }

    QString path_;
    QLocalServer server_;
    QList<QPointer<QLocalSocket>> sockets_;
    QElapsedTimer clock_;
    int connections_ = 0;
};
