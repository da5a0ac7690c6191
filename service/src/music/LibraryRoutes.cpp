/*
 * Answers the HTTP requests about a user's library: likes, recent plays, artists, albums and
 * playlists. registerLibraryRoutes ties each path to a handler through forUser or forUserAndId,
 * which supply the User. The handlers run SQL bound to that user's id and turn the rows into JSON
 * with the help of MusicContext, and lists go out through itemsReply. A colon in a track id
 * divides the tracks: ids without one are looked up in the catalogue, ids with one are described
 * by the text stored with the like or listen.
 */
#include "core/Sql.h"
#include "music/CoverArt.h"
#include "music/MusicRequest.h"
#include "music/MusicRoutes.h"

#include <QSqlQuery>

namespace music {

namespace {

// Length limits handed to the body readers, so that a request cannot store text of arbitrary size
// in the likes table.
constexpr qsizetype kIdLimit = 300;
constexpr qsizetype kUrlLimit = 2048;

// The left join keeps likes that have no row in tracks, such as those with a colon in the id; an
// inner join would drop them. The row id settles the order of likes made at the same moment.
// Values are read by position, so the column list and the reads below must change together.
QHttpServerResponse likes(MusicContext& music, const User& user) {
    QSqlQuery query = sqlRun(
        music.service.db(),
        QStringLiteral("SELECT l.track_id, l.title, l.artist, l.album, l.duration, l.cover_url, "
                       "l.stream_url, l.source, t.playable FROM likes l LEFT JOIN tracks t ON "
                       "t.id = l.track_id WHERE l.user_id = ? ORDER BY l.liked_at DESC, l.id DESC"),
        {user.id});
    QJsonArray items;
    while (query.next()) {
        StoredTrack track{query.value(0).toString(),
                          query.value(1).toString(),
                          query.value(2).toString(),
                          query.value(3).toString(),
                          query.value(4).toDouble(),
                          query.value(5).toString(),
                          query.value(6).toString(),
                          query.value(7).toString(),
                          query.value(8).isNull() ? std::optional<bool>(false)
                                                  : std::optional<bool>(query.value(8).toBool())};
        items.append(music.storedTrack(track));
    }
    return itemsReply(items);
}

QHttpServerResponse like(MusicContext& music, const User& user, const QHttpServerRequest& request) {
    // Each reader yields either a value or a ready refusal, and the first refusal ends the request
    // before anything is written. These checks also apply to a catalogue track, although its
    // descriptive fields are replaced further down.
    auto body = readJsonObject(request);
    if (!body)
        return body.refusal();
    auto id = requireString(*body, QStringLiteral("track_id"), kIdLimit);
    if (!id)
        return id.refusal();
    // Only the test uses the trimmed text; the id itself is kept as sent, including surrounding
    // spaces.
    if (id->trimmed().isEmpty())
        return badRequest(QStringLiteral("Field \"track_id\" must not be empty"));
    auto fields = readTrackFields(*body, QStringLiteral("duration"));
    if (!fields)
        return fields.refusal();
    auto stream = optionalString(*body, QStringLiteral("stream_url"), kUrlLimit);
    if (!stream)
        return stream.refusal();
    auto source = optionalString(*body, QStringLiteral("source"), 40);
    if (!source)
        return source.refusal();

    StoredTrack track{*id,           fields->title,    fields->artist,
                      fields->album, fields->duration, fields->coverUrl,
                      *stream,       *source,          {}};
    // For an id without a colon the catalogue row replaces everything the client sent, so a like
    // cannot carry a false title or stream for a catalogue track. An unknown id gets a "not found"
    // reply and leaves no like behind.
    if (!id->contains(QLatin1Char(':'))) {
        const auto row = music.catalogueTrack(*id);
        if (!row)
            return notFound(QStringLiteral("Track"));
        track = StoredTrack{row->id,
                            row->title,
                            row->artist,
                            row->album,
                            double(row->duration),
                            coverPath(QStringLiteral("album-") + row->albumId),
                            {},
                            QStringLiteral("local"),
                            row->playable};
    } else if (track.title.isEmpty()) {
        // Outside the catalogue the client's text is the only description there is, so a title is
        // required. The artist must be present as a string but may be empty, which is why the raw
        // body is checked: the parsed field alone would not have to tell a missing artist from an
        // empty one.
        return badRequest(QStringLiteral("Field \"title\" must not be empty"));
    } else if (!body->value(QStringLiteral("artist")).isString()) {
        return badRequest(
            QStringLiteral("Field \"artist\" is required for a track outside the catalogue"));
    }
    // Applies only to ids with a colon, since catalogue tracks have "local" by now. The part
    // before the first colon serves as the source: "abc:123" gives "abc".
    if (track.source.isEmpty())
        track.source = id->left(id->indexOf(QLatin1Char(':')));
    // In SQLite, OR REPLACE deletes the row that conflicts on a unique key and inserts a new one.
    // A repeated like that conflicts this way gets a new liked_at and a new description, and so
    // moves to the front of the likes list.
    const QSqlQuery stored = sqlRun(
        music.service.db(),
        QStringLiteral("INSERT OR REPLACE INTO likes (user_id, track_id, title, artist, album, "
                       "duration, cover_url, stream_url, source, liked_at) VALUES "
                       "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {user.id, track.id, track.title, emptyIfNull(track.artist), nullIfEmpty(track.album),
         track.duration, nullIfEmpty(track.coverUrl), nullIfEmpty(track.streamUrl), track.source,
         music.service.now()});
    if (!sqlSucceeded(stored))
        return storageFailed();
    // The reply is built from the track as resolved above, not from the request, so the client
    // sees the catalogue's own title and cover. A repeated like is answered with Created as well.
    return jsonReply(QJsonObject{{"liked", true}, {"track", music.storedTrack(track)}},
                     Status::Created);
}

// Deleting a like that does not exist is still a successful statement, so repeating the request
// gives the same answer. Only a failed statement is reported as an error.
QHttpServerResponse unlike(MusicContext& music, const User& user, const QString& id) {
    const QSqlQuery removed = sqlRun(
        music.service.db(), QStringLiteral("DELETE FROM likes WHERE user_id = ? AND track_id = ?"),
        {user.id, id});
    if (!sqlSucceeded(removed))
        return storageFailed();
    return jsonReply(QJsonObject{{"liked", false}, {"track_id", id}});
}

QHttpServerResponse recentlyPlayed(MusicContext& music, const User& user,
                                   const QHttpServerRequest& request) {
    auto limit = queryInt(request, QStringLiteral("limit"), 30, 1, 200);
    if (!limit)
        return limit.refusal();
    // Grouping leaves one row per track however often it was played. SQLite takes the ungrouped
    // columns from the row that holds the MAX, so title and cover are those of the latest listen.
    // Adding a second MIN or MAX to the query would end that guarantee.
    QSqlQuery query =
        sqlRun(music.service.db(),
               QStringLiteral("SELECT l.track_id, l.title, l.artist, l.album, l.cover_url, "
                              "MAX(l.played_at) AS last FROM listens l WHERE l.user_id = ? "
                              "GROUP BY l.track_id ORDER BY last DESC LIMIT ?"),
               {user.id, *limit});
    QJsonArray items;
    while (query.next()) {
        const QString id = query.value(0).toString();
        // The current catalogue row is preferred to the text saved with the listen. An id with a
        // colon skips the lookup, and an id no longer in the catalogue falls through to the saved
        // text, so old plays remain listed.
        if (const auto row =
                id.contains(QLatin1Char(':')) ? std::nullopt : music.catalogueTrack(id)) {
            items.append(music.libraryTrack(*row));
            continue;
        }
        // The query selects no duration, stream or source, hence the 0 and the empty fields.
        items.append(music.storedTrack(StoredTrack{id,
                                                   query.value(1).toString(),
                                                   query.value(2).toString(),
                                                   query.value(3).toString(),
                                                   0,
                                                   query.value(4).toString(),
                                                   {},
                                                   {},
                                                   {}}));
    }
    return itemsReply(items);
}

// Catalogue tracks the user liked or listened to.
const QString kUserTracks =
    QStringLiteral("t.id IN (SELECT track_id FROM likes WHERE user_id = ? UNION "
                   "SELECT track_id FROM listens WHERE user_id = ?)");

// The condition has two placeholders, so the user id is bound twice. A track both liked and played
// counts once, because IN only tests membership. Here track_count is the number of this user's
// tracks by the artist, not the artist's whole output, and it also sets the order.
QHttpServerResponse artists(MusicContext& music, const User& user) {
    QSqlQuery query =
        sqlRun(music.service.db(),
               QStringLiteral("SELECT a.id, a.name, COUNT(*) AS n FROM tracks t JOIN "
                              "artists a ON a.id = t.artist_id WHERE ") +
                   kUserTracks + QStringLiteral(" GROUP BY a.id ORDER BY n DESC, a.name"),
               {user.id, user.id});
    QJsonArray items;
    while (query.next()) {
        const QString id = query.value(0).toString();
        items.append(QJsonObject{{"id", id},
                                 {"name", query.value(1).toString()},
                                 {"avatar_url", music.coverUrl(QStringLiteral("artist-") + id)},
                                 {"track_count", query.value(2).toInt()}});
    }
    return itemsReply(items);
}

// Unlike for artists, track_count is the size of the whole album, taken from the subquery. The
// user's own count n only sorts: with 2 known tracks of an album of 5, the reply says 5 and the
// album ranks by 2.
QHttpServerResponse albums(MusicContext& music, const User& user) {
    QSqlQuery query = sqlRun(
        music.service.db(),
        QStringLiteral("SELECT a.id, a.title, a.artist, a.year, (SELECT COUNT(*) FROM tracks x "
                       "WHERE x.album_id = a.id), COUNT(*) AS n FROM tracks t JOIN albums a ON "
                       "a.id = t.album_id WHERE ") +
            kUserTracks + QStringLiteral(" GROUP BY a.id ORDER BY n DESC, a.title"),
        {user.id, user.id});
    QJsonArray items;
    while (query.next()) {
        const QString id = query.value(0).toString();
        items.append(QJsonObject{{"id", id},
                                 {"title", query.value(1).toString()},
                                 {"artist", query.value(2).toString()},
                                 {"cover_url", music.coverUrl(QStringLiteral("album-") + id)},
                                 {"year", query.value(3).toInt()},
                                 {"track_count", query.value(4).toInt()}});
    }
    return itemsReply(items);
}

// Only the service's featured playlists have artwork of their own; a listener's playlist
// comes without a cover (clients show one of its tracks' covers instead).
QJsonObject playlistSummary(MusicContext& music, const QSqlQuery& query) {
    // Reads by position in the order of kPlaylistColumns, so the query must select exactly that
    // list first and already stand on a row.
    const QString id = query.value(0).toString();
    const bool featured = query.value(4).toInt() != 0;
    return QJsonObject{
        {"id", id},
        {"title", query.value(1).toString()},
        {"description",
         query.value(2).isNull() ? QJsonValue() : QJsonValue(query.value(2).toString())},
        {"track_count", query.value(3).toInt()},
        {"cover_url",
         featured ? QJsonValue(music.coverUrl(QStringLiteral("playlist-") + id)) : QJsonValue()},
    };
}

// Shared by the list and the single view so that both summaries agree. It relies on the playlists
// table being aliased as p, and its subquery reports 0 for a playlist without tracks.
const QString kPlaylistColumns =
    QStringLiteral("p.id, p.title, p.description, (SELECT COUNT(*) FROM playlist_tracks pt WHERE "
                   "pt.playlist_id = p.id), p.featured");

// Lists only playlists the user owns, newest first; the id makes the order stable for equal
// creation times. Featured playlists of others are left out here but can still be opened by id.
QHttpServerResponse playlists(MusicContext& music, const User& user) {
    QSqlQuery query = sqlRun(music.service.db(),
                             QStringLiteral("SELECT ") + kPlaylistColumns +
                                 QStringLiteral(" FROM playlists p WHERE p.owner_id = ? ORDER BY "
                                                "p.created_at DESC, p.id"),
                             {user.id});
    QJsonArray items;
    while (query.next())
        items.append(playlistSummary(music, query));
    return itemsReply(items);
}

QHttpServerResponse playlist(MusicContext& music, const User& user, const QString& id) {
    QSqlQuery query = sqlRun(music.service.db(),
                             QStringLiteral("SELECT ") + kPlaylistColumns +
                                 QStringLiteral(" FROM playlists p WHERE p.id = ? AND "
                                                "(p.owner_id = ? OR p.featured = 1)"),
                             {id, user.id});
    // Another user's playlist that is not featured gives the same "not found" as an unknown id, so
    // the reply does not reveal that it exists.
    if (!query.next())
        return notFound(QStringLiteral("Playlist"));
    QJsonObject reply = playlistSummary(music, query);
    // Runs only after the access check above, since this query no longer looks at the owner. The
    // inner join lists just the entries with a catalogue row, whereas track_count counts every
    // playlist_tracks row.
    QSqlQuery tracks = sqlRun(music.service.db(),
                              QStringLiteral("SELECT ") + kTrackColumns +
                                  QStringLiteral(" FROM tracks JOIN playlist_tracks pt ON "
                                                 "pt.track_id = tracks.id WHERE pt.playlist_id = ? "
                                                 "ORDER BY pt.position"),
                              {id});
    QJsonArray list;
    while (tracks.next())
        list.append(music.libraryTrack(readTrackRow(tracks)));
    reply.insert(QStringLiteral("tracks"), list);
    return jsonReply(reply);
}

} // namespace

// Wraps the array in an object, so an empty list is sent as {"items": []}. It stands outside the
// unnamed namespace and can therefore be linked from other source files.
QHttpServerResponse itemsReply(const QJsonArray& items) {
    return jsonReply(QJsonObject{{"items", items}});
}

// The handlers hold music by reference, so it must outlive the server's use of these routes. GET
// and POST share the likes path and are told apart by method; the paths ending in <arg> pass that
// segment on as the id.
void registerLibraryRoutes(QHttpServer& server, MusicContext& music) {
    using Method = QHttpServerRequest::Method;
    server.route(QStringLiteral("/library/likes"), Method::Get,
                 forUser(music, [&music](const User& user, const QHttpServerRequest&) {
                     return likes(music, user);
                 }));
    server.route(QStringLiteral("/library/likes"), Method::Post,
                 forUser(music, [&music](const User& user, const QHttpServerRequest& request) {
                     return like(music, user, request);
                 }));
    server.route(QStringLiteral("/library/likes/<arg>"), Method::Delete,
                 forUserAndId(music, [&music](const User& user, const QString& id,
                                              const QHttpServerRequest&) {
                     return unlike(music, user, id);
                 }));
    server.route(QStringLiteral("/library/tracks"), Method::Get,
                 forUser(music, [&music](const User& user, const QHttpServerRequest& request) {
                     return recentlyPlayed(music, user, request);
                 }));
    server.route(QStringLiteral("/library/artists"), Method::Get,
                 forUser(music, [&music](const User& user, const QHttpServerRequest&) {
                     return artists(music, user);
                 }));
    server.route(QStringLiteral("/library/albums"), Method::Get,
                 forUser(music, [&music](const User& user, const QHttpServerRequest&) {
                     return albums(music, user);
                 }));
    server.route(QStringLiteral("/library/playlists"), Method::Get,
                 forUser(music, [&music](const User& user, const QHttpServerRequest&) {
                     return playlists(music, user);
                 }));
    server.route(QStringLiteral("/library/playlists/<arg>"), Method::Get,
                 forUserAndId(music, [&music](const User& user, const QString& id,
                                              const QHttpServerRequest&) {
                     return playlist(music, user, id);
                 }));
}

} // namespace music
