#pragma once

#include "core/Http.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>

// What RequestGate checks in a request head before QtHttpServer reads the rest: the largest
// body each route takes (refused by Content-Length) and the paths that accept a WebSocket.
// Routes register theirs beside their handlers, which still check what they read.
class RequestRules {
public:
    struct BodyLimit {
        qsizetype bytes = kJsonBodyLimit;
        QString error = QStringLiteral("payload_too_large");
        QString message; // empty: "Request body is larger than N bytes"
    };

    // A route with another limit than kJsonBodyLimit.
    void setBodyLimit(const QByteArray& method, const QString& path, const BodyLimit& limit);
    BodyLimit bodyLimit(const QByteArray& method, const QString& path) const;

    void addSocketPath(const QString& path) { m_socketPaths.insert(path); }
    bool isSocketPath(const QString& path) const { return m_socketPaths.contains(path); }

private:
    QHash<QString, BodyLimit> m_bodyLimits; // by "METHOD path"
    QSet<QString> m_socketPaths;
};
