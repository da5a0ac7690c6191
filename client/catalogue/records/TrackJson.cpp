#include "TrackJson.h"

#include "mapping/JsonFields.h"

#include <QJsonArray>

namespace zefo {

QJsonObject trackToJson(const Track& track) {
    QJsonObject object{{"id", track.id},
                       {"title", track.title},
                       {"artist", track.artist},
                       {"durationSeconds", track.durationSeconds}};
    const auto put = [&object](const char* name, const std::optional<QString>& value) {
        object.insert(QLatin1String(name), value ? QJsonValue(*value) : QJsonValue());
    };
    put("album", track.album);
    if (track.albumId)
        object.insert(QStringLiteral("albumId"), *track.albumId);
    if (track.artists) {
        QJsonArray artists;
        for (const ArtistRef& artist : *track.artists)
            artists.append(artistRefToJson(artist));
        object.insert(QStringLiteral("artists"), artists);
    }
    put("coverUrl", track.coverUrl);
    put("streamUrl", track.streamUrl);
    if (track.source)
        object.insert(QStringLiteral("source"), *track.source);
    return object;
}

std::optional<Track> trackFromJson(const QJsonValue& value) {
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const QJsonValue id = object.value(QStringLiteral("id"));
    if (!id.isString())
        return std::nullopt;
    Track track;
    track.id = id.toString();
    track.title = textField(object, "title");
    track.artist = textField(object, "artist");
    track.album = optionalText(object, "album");
    track.albumId = optionalText(object, "albumId");
    if (object.value(QStringLiteral("artists")).isArray())
        track.artists = artistRefsField(object, "artists");
    track.durationSeconds = numberField(object, "durationSeconds");
    track.coverUrl = optionalText(object, "coverUrl");
    track.streamUrl = optionalText(object, "streamUrl");
    track.source = optionalText(object, "source");
    return track;
}

} // namespace zefo
