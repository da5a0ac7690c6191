#pragma once

#include "Mp3Info.h"
#include "ServiceFixture.h"

#include <QUrl>

// URLs and true lengths of the service's synthesized tracks (MP3 streams).
namespace media {

inline QUrl trackUrl(ServiceFixture& service, const QString& id) {
    return QUrl(service.origin() + QStringLiteral("/media/tracks/%1/source").arg(id));
}

// Length in seconds as a player announces it from the stream's info tag; -1 when unknown.
// libmpv's decoder plays exactly the catalogue's length, but its duration counts every frame,
// the encoder's padding included (26–78 ms more).
inline double trackSeconds(ServiceFixture& service, const QString& id) {
    const ServiceReply reply =
        service.request("GET", QStringLiteral("/media/tracks/%1/source").arg(id), {}, {},
                        {{"Range", "bytes=0-1023"}});
    if (reply.status != 206)
        return -1;
    const auto info = mp3::readStreamInfo(reply.body);
    return info ? info->framesSeconds() : -1;
}

} // namespace media
