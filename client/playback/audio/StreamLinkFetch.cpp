#include "StreamLinkFetch.h"

#include "api/ApiAddresses.h"
#include "services/ServiceAccess.h"

#include <QJsonObject>

namespace zefo {

QCoro::Task<QString> fetchStreamLink(const ServiceAccess& access, QString videoId) {
    const QJsonValue reply =
        co_await access.get(QStringLiteral("/ytmusic/stream-link/") + encodeComponent(videoId));
    const QString path = reply.toObject().value(QStringLiteral("stream_path")).toString();
    // Only a service path is accepted: a reply must not send the player to another host.
    if (!path.startsWith(u'/') || path.startsWith(QStringLiteral("//")))
        throw MissingStreamPath{};
    co_return access.addresses().apiUrl(path);
}

} // namespace zefo
