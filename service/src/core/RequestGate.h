#pragma once

#include <QTcpServer>

class RequestRules;

// The service's listening socket, bound to the QHttpServer. QtHttpServer 6.4 reads a whole
// request, body included, into memory before any handler runs, and drops a WebSocket upgrade it
// cannot complete without a word. The gate reads every request head first (its slot runs before
// QtHttpServer's on each connection) and answers by itself, then closes, when:
//  - Content-Length is over the route's body limit: 413 before the body is read; a chunked body
//    gets the 413 as soon as it grows past the limit;
//  - a WebSocket upgrade names a path without a socket, or lacks Sec-WebSocket-Key,
//    Sec-WebSocket-Version or Host: 400.
// Everything else reaches QtHttpServer untouched.
class RequestGate : public QTcpServer {
public:
    explicit RequestGate(const RequestRules& rules, QObject* parent = nullptr);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    const RequestRules& m_rules;
};
