#include "TrackRowFields.h"

#include "links/PerformerLinks.h"
#include "records/TrackForms.h"
#include "records/TrackJson.h"
#include "shell/DetailAddresses.h"

#include <QJSValue>
#include <QJsonObject>

namespace zefo {

QString trackAlbumAddress(const Track& track) {
    if (!track.album || track.album->trimmed().isEmpty())
        return {};
    return addresses::trackHome(
        {track.id, *track.album, track.albumId.value_or(QString()), track.artist, {}});
}

QString trackFirstArtistAddress(const Track& track) {
    const QStringList names = splitArtistNames(track.artist);
    std::optional<QString> firstId;
    if (track.artists && !track.artists->isEmpty())
        firstId = track.artists->constFirst().id;
    return artistAddress(names.isEmpty() ? track.artist : names.constFirst(), firstId, track.id);
}

QString trackCopyText(const Track& track) {
    return track.artist + QStringLiteral(" \u2014 ") + track.title;
}

QVariantMap trackRowFields(const Track& track) {
    const bool playable = track.streamUrl.has_value();
    const QString albumAddress = trackAlbumAddress(track);
    return {
        {QStringLiteral("track"), QVariant::fromValue(fullPlayerCopy(track))},
        {QStringLiteral("id"), track.id},
        {QStringLiteral("title"), track.title},
        {QStringLiteral("artist"), track.artist},
        {QStringLiteral("album"), track.album.value_or(QString())},
        {QStringLiteral("coverUrl"), track.coverUrl.value_or(QString())},
        {QStringLiteral("durationSeconds"), track.durationSeconds},
        {QStringLiteral("playable"), playable},
        {QStringLiteral("hasOptions"), playable && !track.id.isEmpty()},
        {QStringLiteral("artistLinks"), QVariant::fromValue(trackArtistLinks(track))},
        {QStringLiteral("albumAddress"), playable ? albumAddress : QString()},
        {QStringLiteral("menuArtistAddress"), trackFirstArtistAddress(track)},
        {QStringLiteral("menuAlbumAddress"), albumAddress},
        {QStringLiteral("copyText"), trackCopyText(track)},
    };
}

std::optional<Track> trackFromVariant(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<Track>())
        return value.value<Track>();
    if (value.metaType() == QMetaType::fromType<QJSValue>())
        return trackFromVariant(value.value<QJSValue>().toVariant());
    if (value.metaType() != QMetaType::fromType<QVariantMap>())
        return std::nullopt;
    return trackFromJson(QJsonObject::fromVariantMap(value.toMap()));
}

} // namespace zefo
