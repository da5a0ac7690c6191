#pragma once

#include "ServiceFixture.h"

#include <QRegularExpression>
#include <QUrl>

// URLs and true lengths of the service's synthesized tracks (WAV, 22.05 kHz mono 16-bit).
namespace media {

inline QUrl trackUrl(ServiceFixture& service, const QString& id) {
    return QUrl(service.origin() + QStringLiteral("/media/tracks/%1/source").arg(id));
}

// Length in seconds from the size the service announces for the file; -1 when unknown.
inline double trackSeconds(ServiceFixture& service, const QString& id) {
    const ServiceReply reply = service.request(
        "GET", QStringLiteral("/media/tracks/%1/source").arg(id), {}, {}, {{"Range", "bytes=0-0"}});
    const QByteArray range = reply.headers.value("content-range");
    const auto match =
        QRegularExpression(QStringLiteral("/(\\d+)$")).match(QString::fromLatin1(range));
    if (reply.status != 206 || !match.hasMatch())
        return -1;
    return (match.captured(1).toDouble() - 44) / (22050.0 * 2);
}

} // namespace media
