/*
 * Turns the rows of the listens table into JSON: totals, favourite artists and most played tracks.
 * The counting, sorting and limiting happen in SQL. Ties in plays are broken by artist or track
 * id, so repeated calls on the same data return the same order.
 */
#include "profile/ListeningStats.h"

#include "core/ServiceContext.h"
#include "core/Sql.h"

#include <QSqlQuery>

namespace {
// Folds a database NULL and an empty string into JSON null, so clients have one case to check for
// a missing image.
QJsonValue textOrNull(const QVariant& value) {
    return value.isNull() || value.toString().isEmpty() ? QJsonValue(QJsonValue::Null)
                                                        : QJsonValue(value.toString());
}
} // namespace

QJsonArray topArtists(ServiceContext& context, qint64 userId, int limit) {
    QSqlQuery query =
        sqlRun(context.db(),
               QStringLiteral("SELECT artist, COUNT(*) AS plays FROM listens WHERE user_id = ? "
                              "GROUP BY artist ORDER BY plays DESC, artist LIMIT ?"),
               {userId, limit});
    QJsonArray items;
    while (query.next()) {
        const QString name = query.value(0).toString();
        // The image lookup is an optional hook; without it the name still appears, with avatar_url
        // null.
        const QString image =
            context.music.artistImage ? context.music.artistImage(name) : QString();
        items.append(QJsonObject{{"name", name},
                                 {"plays", query.value(1).toLongLong()},
                                 {"avatar_url", textOrNull(image)}});
    }
    return items;
}

QJsonObject listeningStats(ServiceContext& context, qint64 userId) {
    QSqlQuery totals = sqlRun(
        context.db(),
        QStringLiteral("SELECT COUNT(*), COALESCE(SUM(seconds), 0) FROM listens WHERE user_id = ?"),
        {userId});
    // An aggregate without GROUP BY returns exactly one row, even for a user with no listens. SUM
    // would be NULL then, which COALESCE turns into 0.
    totals.next();
    QSqlQuery track =
        sqlRun(context.db(),
               QStringLiteral("SELECT track_id, COUNT(*) AS plays FROM listens WHERE user_id = ? "
                              "GROUP BY track_id ORDER BY plays DESC, track_id LIMIT 1"),
               {userId});
    // This query is grouped, so without listens it returns no row, and the reply carries a null id
    // and 0 plays.
    const bool hasTrack = track.next();
    const QJsonArray artists = topArtists(context, userId, 10);
    // Taken from the list already fetched, so top_artist_name matches the first entry of
    // top_artists.
    const QJsonObject topArtist = artists.isEmpty() ? QJsonObject() : artists.first().toObject();
    return QJsonObject{
        {"tracks_listened", totals.value(0).toLongLong()},
        {"total_listening_time_seconds", totals.value(1).toLongLong()},
        {"top_track_id", hasTrack ? QJsonValue(track.value(0).toString()) : QJsonValue()},
        {"top_track_plays", hasTrack ? track.value(1).toLongLong() : 0},
        {"top_artist_name", artists.isEmpty() ? QJsonValue() : topArtist.value("name")},
        {"top_artist_plays", artists.isEmpty() ? 0 : topArtist.value("plays").toInteger()},
        {"top_artists", artists},
    };
}

// userId is bound twice: 0 makes the first half of the OR true and lets all users through, any
// other value filters. since is inclusive. MAX reduces differing titles, artists or covers stored
// for one track to a single value each.
QJsonArray topTracks(ServiceContext& context, qint64 userId, qint64 since, int limit) {
    QSqlQuery query =
        sqlRun(context.db(),
               QStringLiteral(
                   "SELECT track_id, MAX(title), MAX(artist), MAX(cover_url), COUNT(*) AS plays "
                   "FROM listens WHERE played_at >= ? AND (? = 0 OR user_id = ?) "
                   "GROUP BY track_id ORDER BY plays DESC, track_id LIMIT ?"),
               {since, userId, userId, limit});
    QJsonArray items;
    while (query.next()) {
        items.append(QJsonObject{{"track_id", query.value(0).toString()},
                                 {"title", query.value(1).toString()},
                                 {"artist", query.value(2).toString()},
                                 {"cover_url", textOrNull(query.value(3))},
                                 {"listens", query.value(4).toLongLong()}});
    }
    return items;
}
