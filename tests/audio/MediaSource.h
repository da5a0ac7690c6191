#pragma once

#include "Mp3Info.h"
#include "ServiceFixture.h"

#include <QUrl>

// URLs and true lengths of the service's synthesized tracks (MP3 streams).
namespace media {

inline QUrl trackUrl(ServiceFixture& service, const QString& id) {
    return QUrl(service.origin() + QStringLiteral("/media/tracks/%1/source").arg(id));
}

// Length in seconds as the stream's info tag gives it to a player: its frames less the
// encoder's delay and padding; -1 when unknown.
inline double trackSeconds(ServiceFixture& service, const QString& id) {
    const ServiceReply reply =
        service.request("GET", QStringLiteral("/media/tracks/%1/source").arg(id), {}, {},
                        {{"Range", "bytes=0-1023"}});
    if (reply.status != 206)
        return -1;
    const auto info = mp3::readStreamInfo(reply.body);
    return info ? info->seconds() : -1;
}

} // namespace media
