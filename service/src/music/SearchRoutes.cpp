#include "core/Sql.h"
#include "music/IdentityKey.h"
#include "music/MusicRequest.h"
#include "music/MusicRoutes.h"

#include <QSqlQuery>

namespace music {

namespace {

constexpr int kGroupLimit = 20;

QJsonArray matchingTracks(MusicContext& music, const QString& q) {
    QJsonArray tracks;
    for (const TrackRow& track : searchCatalogueTracks(music, q, kGroupLimit)) {
        QJsonObject object = music.libraryTrack(track);
        object.remove(QStringLiteral("stream_path"));
        tracks.append(object);
    }
    return tracks;
}

QJsonArray matchingArtists(MusicContext& music, const QString& pattern) {
    QSqlQuery query = sqlRun(music.service.db(),
                             QStringLiteral("SELECT id, name FROM artists WHERE name LIKE ? ESCAPE "
                                            "'\\' ORDER BY name LIMIT ?"),
                             {pattern, kGroupLimit});
    QJsonArray artists;
    while (query.next()) {
        const QString id = query.value(0).toString();
        artists.append(QJsonObject{{"id", id},
                                   {"name", query.value(1).toString()},
                                   {"avatar_url", music.coverUrl(QStringLiteral("artist-") + id)}});
    }
    return artists;
}

QJsonArray matchingAlbums(MusicContext& music, const QString& pattern) {
    QSqlQuery query =
        sqlRun(music.service.db(),
               QStringLiteral("SELECT id, title, year, artist FROM albums WHERE title "
                              "LIKE ? ESCAPE '\\' OR artist LIKE ? ESCAPE '\\' "
                              "ORDER BY year DESC, title LIMIT ?"),
               {pattern, pattern, kGroupLimit});
    QJsonArray albums;
    while (query.next()) {
        const QString id = query.value(0).toString();
        albums.append(QJsonObject{{"id", id},
                                  {"title", query.value(1).toString()},
                                  {"year", query.value(2).toInt()},
                                  {"artist", query.value(3).toString()},
                                  {"cover_url", music.coverUrl(QStringLiteral("album-") + id)}});
    }
    return albums;
}

// The user's own playlists and the featured ones.
QJsonArray matchingPlaylists(MusicContext& music, const User& user, const QString& pattern) {
    QSqlQuery query = sqlRun(
        music.service.db(),
        QStringLiteral("SELECT p.id, p.title, p.description, (SELECT COUNT(*) FROM playlist_tracks "
                       "pt WHERE pt.playlist_id = p.id) FROM playlists p WHERE (p.owner_id = ? OR "
                       "p.featured = 1) AND p.title LIKE ? ESCAPE '\\' ORDER BY p.title LIMIT ?"),
        {user.id, pattern, kGroupLimit});
    QJsonArray playlists;
    while (query.next()) {
        playlists.append(QJsonObject{{"id", query.value(0).toString()},
                                     {"title", query.value(1).toString()},
                                     {"description", query.value(2).isNull()
                                                         ? QJsonValue()
                                                         : QJsonValue(query.value(2).toString())},
                                     {"track_count", query.value(3).toInt()}});
    }
    return playlists;
}

QJsonArray matchingUsers(MusicContext& music, const QString& pattern) {
    QSqlQuery query = sqlRun(music.service.db(),
                             QStringLiteral("SELECT ") + kUserColumns +
                                 QStringLiteral(" FROM users WHERE status = 'active' AND username "
                                                "LIKE ? ESCAPE '\\' ORDER BY username LIMIT ?"),
                             {pattern, kGroupLimit});
    QJsonArray users;
    while (query.next()) {
        const User user = readUser(query);
        users.append(QJsonObject{{"id", QString::number(user.id)},
                                 {"username", user.username},
                                 {"avatar_url", user.avatarUrl.isEmpty()
                                                    ? QJsonValue()
                                                    : QJsonValue(music.absolute(user.avatarUrl))}});
    }
    return users;
}

QHttpServerResponse search(MusicContext& music, const User& user,
                           const QHttpServerRequest& request) {
    const QString q = formValue(request, QStringLiteral("q"));
    if (q.isEmpty()) {
        return jsonReply(QJsonObject{{"tracks", QJsonArray()},
                                     {"artists", QJsonArray()},
                                     {"albums", QJsonArray()},
                                     {"playlists", QJsonArray()},
                                     {"users", QJsonArray()}});
    }
    const QString pattern = containsPattern(q);
    return jsonReply(QJsonObject{{"tracks", matchingTracks(music, q)},
                                 {"artists", matchingArtists(music, pattern)},
                                 {"albums", matchingAlbums(music, pattern)},
                                 {"playlists", matchingPlaylists(music, user, pattern)},
                                 {"users", matchingUsers(music, pattern)}});
}

// Featured playlists and the catalogue's newest albums.
QHttpServerResponse overview(MusicContext& music) {
    QSqlDatabase db = music.service.db();
    QSqlQuery playlists = sqlRun(
        db, QStringLiteral("SELECT p.id, p.title, p.description, (SELECT COUNT(*) FROM "
                           "playlist_tracks pt WHERE pt.playlist_id = p.id) FROM playlists p WHERE "
                           "p.featured = 1 ORDER BY p.id"));
    QJsonArray featured;
    while (playlists.next()) {
        const QString id = playlists.value(0).toString();
        featured.append(
            QJsonObject{{"id", id},
                        {"title", playlists.value(1).toString()},
                        {"description", playlists.value(2).toString()},
                        {"track_count", playlists.value(3).toInt()},
                        {"cover_url", music.coverUrl(QStringLiteral("playlist-") + id)}});
    }
    QSqlQuery albums = sqlRun(db, QStringLiteral("SELECT id, title, artist, year FROM albums ORDER "
                                                 "BY year DESC, id LIMIT 8"));
    QJsonArray releases;
    while (albums.next()) {
        const QString id = albums.value(0).toString();
        releases.append(QJsonObject{
            {"id", id},
            {"title", albums.value(1).toString()},
            {"cover_url", music.coverUrl(QStringLiteral("album-") + id)},
            {"year", albums.value(3).toInt()},
            {"artists", QJsonArray{QJsonObject{{"name", albums.value(2).toString()}}}}});
    }
    return jsonReply(QJsonObject{{"featured_playlists", featured}, {"new_releases", releases}});
}

} // namespace

void registerSearchRoutes(QHttpServer& server, MusicContext& music) {
    using Method = QHttpServerRequest::Method;
    server.route(QStringLiteral("/search"), Method::Get,
                 forUser(music, [&music](const User& user, const QHttpServerRequest& request) {
                     return search(music, user, request);
                 }));
    server.route(QStringLiteral("/overview/feed"), Method::Get,
                 forUser(music, [&music](const User&, const QHttpServerRequest&) {
                     return overview(music);
                 }));
}

} // namespace music
