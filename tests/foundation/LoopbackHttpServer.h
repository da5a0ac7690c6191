#pragma once

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QTcpServer>

// A plain HTTP/1.1 server on 127.0.0.1 that answers each path with a canned reply and
// remembers the last request it read, for tests of the HTTP client.
class LoopbackHttpServer : public QTcpServer {
    Q_OBJECT
public:
    struct Reply {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/json";
    };
    struct Request {
        QByteArray method;
        QByteArray target;                    // path and query, as sent
        QMap<QByteArray, QByteArray> headers; // lower-case names
        QByteArray body;
        bool hasBody = false;
    };

    LoopbackHttpServer();
    QString origin() const;

    void answer(const QByteArray& target, Reply reply) { replies_.insert(target, reply); }
    const Request& lastRequest() const { return last_; }
    int requestCount() const { return count_; }

private:
    void serve(QTcpSocket* socket);
    QHash<QByteArray, Reply> replies_;
    Request last_;
    int count_ = 0;
};
