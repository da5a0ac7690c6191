#include "TrackForms.h"

#include "TrackId.h"

namespace zefo {

namespace {

QJsonValue orNull(const std::optional<QString>& value) {
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

} // namespace

Track likedTrackForm(const Track& track) {
    Track liked;
    liked.id = track.id;
    liked.title = track.title;
    liked.artist = track.artist;
    liked.album = track.album;
    liked.durationSeconds = track.durationSeconds;
    liked.coverUrl = track.coverUrl;
    liked.streamUrl = track.streamUrl;
    liked.source = track.source ? *track.source : sourceOfTrackId(track.id);
    return liked;
}

QJsonObject likeRequestBody(const Track& liked) {
    const QString source = liked.source.value_or(sourceOfTrackId(liked.id));
    const bool ownStream = source != QStringLiteral("local") && source != QStringLiteral("ytmusic");
    // QJsonObject sorts its keys; the service reads them by name.
    return QJsonObject{{"track_id", liked.id},
                       {"title", liked.title},
                       {"artist", liked.artist},
                       {"album", orNull(liked.album)},
                       {"duration", liked.durationSeconds},
                       {"cover_url", orNull(liked.coverUrl)},
                       {"stream_url", ownStream ? orNull(liked.streamUrl) : QJsonValue()},
                       {"source", source}};
}

Track fullPlayerCopy(const Track& track) {
    Track copy = track;
    copy.source.reset();
    return copy;
}

Track shortPlayerCopy(const Track& track) {
    Track copy = fullPlayerCopy(track);
    copy.albumId.reset();
    copy.artists.reset();
    return copy;
}

} // namespace zefo
