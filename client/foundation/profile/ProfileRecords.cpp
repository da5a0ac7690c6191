/*
 * Converts JSON replies into the profile records. Each reader first insists on an object, then
 * takes field after field through small helpers that set the tolerance: required texts throw,
 * optional ones become empty, counts fall back to 0. Nothing is kept between calls, and a thrown
 * std::runtime_error means that no record is returned.
 */
#include "ProfileRecords.h"

#include <QJsonObject>
#include <stdexcept>

namespace zefo {

namespace {

// Null is not an object either, so an empty reply body ends here with an exception.
QJsonObject objectOf(const QJsonValue& reply, const char* what) {
    if (!reply.isObject())
        throw std::runtime_error(std::string(what) + " reply is not an object");
    return reply.toObject();
}

// Ids come as numbers or texts; both read as text.
std::optional<QString> idText(const QJsonValue& value) {
    // An empty text counts as no id, which makes requiredText() throw for it. The number 42 gives
    // "42".
    if (value.isString() && !value.toString().isEmpty())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toInteger());
    return std::nullopt;
}

// Stricter than idText(): a number is not turned into text but reads as absent.
std::optional<QString> optionalText(const QJsonValue& value) {
    if (value.isString() && !value.toString().isEmpty())
        return value.toString();
    return std::nullopt;
}

qint64 count(const QJsonValue& value) {
    // Negative numbers are raised to 0. A fraction such as 2.5 has no integer form, so toInteger()
    // gives its default, which is 0 as well.
    return value.isDouble() ? std::max<qint64>(0, value.toInteger()) : 0;
}

// Goes through idText(), so a numeric username is accepted and read as its digits.
QString requiredText(const QJsonObject& object, const char* key, const char* what) {
    const auto text = idText(object.value(QLatin1String(key)));
    if (!text)
        throw std::runtime_error(std::string(what) + " reply has no " + key);
    return *text;
}

QList<TopArtist> readTopArtists(const QJsonValue& value) {
    QList<TopArtist> artists;
    // A missing or wrongly typed list gives an empty array and so no artists. An entry that is not
    // an object reads as an empty one, has no name and is skipped; the others keep their order.
    for (const QJsonValue& entry : value.toArray()) {
        const QJsonObject artist = entry.toObject();
        const auto name = optionalText(artist.value(QStringLiteral("name")));
        if (!name)
            continue;
        artists.append({*name, count(artist.value(QStringLiteral("plays"))),
                        optionalText(artist.value(QStringLiteral("avatar_url")))});
    }
    return artists;
}

} // namespace

Profile readProfile(const QJsonValue& reply) {
    const QJsonObject object = objectOf(reply, "profile");
    // The values are matched to the fields by position. Several neighbours share a type, so a
    // swapped pair would still compile; keep this order in step with the struct.
    return {requiredText(object, "id", "profile"),
            idText(object.value(QStringLiteral("telegram_id"))),
            requiredText(object, "username", "profile"),
            optionalText(object.value(QStringLiteral("avatar_url"))),
            object.value(QStringLiteral("connected_platforms")).toArray()};
}

// No field is required here: an empty object gives zero counts and no names, and only a reply that
// is not an object throws.
ListeningStats readListeningStats(const QJsonValue& reply) {
    const QJsonObject object = objectOf(reply, "statistics");
    ListeningStats stats;
    stats.tracksListened = count(object.value(QStringLiteral("tracks_listened")));
    stats.topTrackId = idText(object.value(QStringLiteral("top_track_id")));
    stats.topTrackPlays = count(object.value(QStringLiteral("top_track_plays")));
    stats.totalListeningSeconds =
        count(object.value(QStringLiteral("total_listening_time_seconds")));
    stats.topArtistName = optionalText(object.value(QStringLiteral("top_artist_name")));
    stats.topArtistPlays = count(object.value(QStringLiteral("top_artist_plays")));
    stats.topArtists = readTopArtists(object.value(QStringLiteral("top_artists")));
    return stats;
}

PublicUser readPublicUser(const QJsonValue& reply) {
    const QJsonObject object = objectOf(reply, "user");
    // Filled by position like Profile; id and username are both plain texts, so their order
    // matters.
    return {requiredText(object, "id", "user"), requiredText(object, "username", "user"),
            optionalText(object.value(QStringLiteral("avatar_url"))),
            count(object.value(QStringLiteral("tracks_listened"))),
            readTopArtists(object.value(QStringLiteral("top_artists")))};
}

} // namespace zefo
