/*
 * Answers the search and the start page feed. A search query is split into normalised words, and
 * artists, albums, playlists and users are filtered by them in C++ while the rows are read; tracks
 * go through the shared catalogue search instead. Each group has its own limit and keeps the order
 * of its SQL. The feed takes no input and lists featured playlists and recent albums.
 */
#include "core/Sql.h"
#include "music/IdentityKey.h"
#include "music/MusicRequest.h"
#include "music/MusicRoutes.h"

#include <QSqlQuery>

#include <algorithm>

namespace music {

namespace {

// Applies to each group separately, so the five groups together return at most 100 entries.
constexpr int kGroupLimit = 20;

QJsonArray matchingTracks(MusicContext& music, const QString& q) {
    QJsonArray tracks;
    for (const TrackRow& track : searchCatalogueTracks(music, q, kGroupLimit)) {
        QJsonObject object = music.libraryTrack(track);
        // Search results go out without the stream path that libraryTrack may include.
        object.remove(QStringLiteral("stream_path"));
        tracks.append(object);
    }
    return tracks;
}

// Every word of the query appears in the text, after both are normalised (Unicode case too).
class Words {
public:
    // Empty parts are skipped, so a query made only of spaces yields no words.
    explicit Words(const QString& query)
        : m_words(normaliseText(query).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {}
    // Has to be checked before searching: foundIn is true for any text when there are no words,
    // since all_of holds on an empty list.
    bool isEmpty() const { return m_words.isEmpty(); }
    // Words match as substrings and in any order, so "beat ra" is found in "Radio Beat".
    bool foundIn(const QString& text) const {
        const QString haystack = normaliseText(text);
        return std::all_of(m_words.begin(), m_words.end(),
                           [&](const QString& word) { return haystack.contains(word); });
    }

private:
    QStringList m_words;
};

// Rows of `sql` whose text column `textColumn` holds the words, at most kGroupLimit of them.
template <typename ToJson>
QJsonArray matching(MusicContext& music, const QString& sql, const QVariantList& binds,
                    int textColumn, const Words& words, ToJson toJson) {
    // The test runs here rather than in SQL because SQLite's own LIKE folds case only for ASCII
    // letters. `sql` therefore carries no limit, and its ORDER BY decides which matches make the
    // cut.
    QSqlQuery query = sqlRun(music.service.db(), sql, binds);
    QJsonArray found;
    // The size is tested first, so reading stops as soon as the group is full. A rare word means a
    // scan of the whole result.
    while (found.size() < kGroupLimit && query.next()) {
        // `textColumn` counts from 0 in the select list. `toJson` gets the query standing on the
        // matching row and must not move it.
        if (words.foundIn(query.value(textColumn).toString()))
            found.append(toJson(query));
    }
    return found;
}

// Column 1, the name, is the text that is matched; results come in name order.
QJsonArray matchingArtists(MusicContext& music, const Words& words) {
    return matching(music, QStringLiteral("SELECT id, name FROM artists ORDER BY name"), {}, 1,
                    words, [&music](const QSqlQuery& q) {
                        const QString id = q.value(0).toString();
                        return QJsonObject{
                            {"id", id},
                            {"name", q.value(1).toString()},
                            {"avatar_url", music.coverUrl(QStringLiteral("artist-") + id)}};
                    });
}

// Column 4 joins title and artist only for matching, so one query can mix words from both. It
// isn't part of the reply. An album without a year is sent with 0.
QJsonArray matchingAlbums(MusicContext& music, const Words& words) {
    return matching(music,
                    QStringLiteral("SELECT id, title, year, artist, title || ' ' || artist FROM "
                                   "albums ORDER BY year DESC, title"),
                    {}, 4, words, [&music](const QSqlQuery& q) {
                        const QString id = q.value(0).toString();
                        return QJsonObject{
                            {"id", id},
                            {"title", q.value(1).toString()},
                            {"year", q.value(2).toInt()},
                            {"artist", q.value(3).toString()},
                            {"cover_url", music.coverUrl(QStringLiteral("album-") + id)}};
                    });
}

// The user's own playlists and the featured ones.
QJsonArray matchingPlaylists(MusicContext& music, const User& user, const Words& words) {
    // A featured playlist owned by the user appears once, as the OR tests a single row. Only the
    // title is matched, not the description. The count is a subquery, so a playlist without tracks
    // is still listed, with 0.
    return matching(
        music,
        QStringLiteral("SELECT p.id, p.title, p.description, (SELECT COUNT(*) FROM playlist_tracks "
                       "pt WHERE pt.playlist_id = p.id) FROM playlists p WHERE p.owner_id = ? OR "
                       "p.featured = 1 ORDER BY p.title"),
        {user.id}, 1, words, [](const QSqlQuery& q) {
            return QJsonObject{{"id", q.value(0).toString()},
                               {"title", q.value(1).toString()},
                               {"description", q.value(2).isNull()
                                                   ? QJsonValue()
                                                   : QJsonValue(q.value(2).toString())},
                               {"track_count", q.value(3).toInt()}};
        });
}

QJsonArray matchingUsers(MusicContext& music, const Words& words) {
    // The 1 below is a position inside kUserColumns, so reordering that list changes which field
    // is searched. readUser depends on the same list, which is why the columns aren't spelled out
    // here.
    return matching(music,
                    QStringLiteral("SELECT ") + kUserColumns +
                        QStringLiteral(" FROM users WHERE status = 'active' ORDER BY username"),
                    {}, 1, words, [&music](const QSqlQuery& q) {
                        const User user = readUser(q);
                        // The numeric id is sent as text, like the ids of the other groups, and a
                        // missing avatar as null.
                        return QJsonObject{
                            {"id", QString::number(user.id)},
                            {"username", user.username},
                            {"avatar_url", user.avatarUrl.isEmpty()
                                               ? QJsonValue()
                                               : QJsonValue(music.absolute(user.avatarUrl))}};
                    });
}

// The query is trimmed and cut to formValue's default of 200 characters before it is split into
// words.
QHttpServerResponse search(MusicContext& music, const User& user,
                           const QHttpServerRequest& request) {
    const QString q = formValue(request, QStringLiteral("q"));
    const Words words(q);
    // A blank query still gets all five groups, each empty, so a client can read the reply the
    // same way in both cases.
    if (words.isEmpty()) {
        return jsonReply(QJsonObject{{"tracks", QJsonArray()},
                                     {"artists", QJsonArray()},
                                     {"albums", QJsonArray()},
                                     {"playlists", QJsonArray()},
                                     {"users", QJsonArray()}});
    }
    // The track search takes the raw query and does its own splitting; the other four groups share
    // one Words object.
    return jsonReply(QJsonObject{{"tracks", matchingTracks(music, q)},
                                 {"artists", matchingArtists(music, words)},
                                 {"albums", matchingAlbums(music, words)},
                                 {"playlists", matchingPlaylists(music, user, words)},
                                 {"users", matchingUsers(music, words)}});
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
        // A missing description becomes an empty text here, whereas the search sends null for it.
        featured.append(
            QJsonObject{{"id", id},
                        {"title", playlists.value(1).toString()},
                        {"description", playlists.value(2).toString()},
                        {"track_count", playlists.value(3).toInt()},
                        {"cover_url", music.coverUrl(QStringLiteral("playlist-") + id)}});
    }
    // The id settles the order within a year, so the eight albums shown don't vary between calls.
    // Albums without a year sort last in SQLite's descending order.
    QSqlQuery albums = sqlRun(db, QStringLiteral("SELECT id, title, artist, year FROM albums ORDER "
                                                 "BY year DESC, id LIMIT 8"));
    QJsonArray releases;
    while (albums.next()) {
        const QString id = albums.value(0).toString();
        // Artists are sent as a list, but an album row holds a single artist text, so the list has
        // one entry with only a name.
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

// Both handlers keep a reference to `music`, which must outlive the server's routes.
void registerSearchRoutes(QHttpServer& server, MusicContext& music) {
    using Method = QHttpServerRequest::Method;
    server.route(QStringLiteral("/search"), Method::Get,
                 forUser(music, [&music](const User& user, const QHttpServerRequest& request) {
                     return search(music, user, request);
                 }));
    // The feed is the same for all users; forUser is still needed so that only authenticated
    // requests reach it.
    server.route(QStringLiteral("/overview/feed"), Method::Get,
                 forUser(music, [&music](const User&, const QHttpServerRequest&) {
                     return overview(music);
                 }));
}

} // namespace music
