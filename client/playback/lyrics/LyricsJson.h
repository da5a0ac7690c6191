#pragma once

#include "LyricsRecords.h"

#include <QJsonValue>
#include <QString>
#include <stdexcept>

namespace zefo {

struct Track;

// The request path of a track's lyrics: title, artist, the duration in whole seconds when
// it is known, and the video id of a YouTube Music track, form-encoded in that order.
QString lyricsRequestPath(const Track& track);

// A reply that is not a lyrics object.
class LyricsShapeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The service's answer field by field (`time_ms` → `timeMs`). Members of the wrong type take
// their empty value; a reply that is not an object throws LyricsShapeError.
Lyrics lyricsFromJson(const QJsonValue& reply);

} // namespace zefo
