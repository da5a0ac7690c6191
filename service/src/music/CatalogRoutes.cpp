/*
 * Serves the track catalogue to users: the plain list, a daily shuffled selection and a text
 * search. The handlers share one pattern: read `limit`, return its refusal if it is unusable,
 * fetch TrackRow values, then let MusicContext turn each into JSON. The search itself is callable
 * from outside this unit, as is the helper that escapes LIKE patterns.
 */
#include "core/Sql.h"
#include "music/IdentityKey.h"
#include "music/MusicRequest.h"
#include "music/MusicRoutes.h"
#include "music/Seed.h"

#include <QDate>
#include <QSqlQuery>

#include <algorithm>

namespace music {

namespace {

QHttpServerResponse catalogueTracks(MusicContext& music, const QHttpServerRequest& request) {
    auto limit = queryInt(request, QStringLiteral("limit"), 100, 1, 500);
    if (!limit)
        return limit.refusal();
    QSqlQuery query = sqlRun(music.service.db(),
                             QStringLiteral("SELECT ") + kTrackColumns +
                                 QStringLiteral(" FROM tracks ORDER BY position LIMIT ?"),
                             {*limit});
    QJsonArray items;
    while (query.next())
        items.append(music.libraryTrack(readTrackRow(query)));
    return itemsReply(items);
}

// Playable catalogue tracks in an order of the day that differs per user.
QHttpServerResponse discover(MusicContext& music, const User& user,
                             const QHttpServerRequest& request) {
    auto limit = queryInt(request, QStringLiteral("limit"), 50, 1, 200);
    if (!limit)
        return limit.refusal();
    QSqlQuery query = sqlRun(music.service.db(),
                             QStringLiteral("SELECT ") + kTrackColumns +
                                 QStringLiteral(" FROM tracks WHERE playable = 1 ORDER BY position "
                                                "LIMIT 2000"));
    // The fixed ORDER BY matters: the seeded shuffle below repeats its result only if it starts
    // from the same order.
    QList<TrackRow> tracks;
    while (query.next())
        tracks << readTrackRow(query);
    // User id and date form the seed, so repeated requests on one day give the same order while
    // the catalogue is unchanged. The day changes at midnight in the service's local time.
    SeededRandom random(QStringLiteral("discover:%1:%2")
                            .arg(user.id)
                            .arg(QDate::currentDate().toString(Qt::ISODate)));
    // Fisher-Yates shuffle from the end. The whole list is shuffled before the limit applies, so a
    // request for 10 tracks gets the first 10 of what a request for 50 gets.
    for (qsizetype i = tracks.size() - 1; i > 0; --i)
        std::swap(tracks[i], tracks[random.below(int(i + 1))]);
    QJsonArray items;
    for (qsizetype i = 0; i < std::min<qsizetype>(*limit, tracks.size()); ++i)
        items.append(music.libraryTrack(tracks[i]));
    return itemsReply(items);
}

QHttpServerResponse search(MusicContext& music, const QHttpServerRequest& request) {
    auto limit = queryInt(request, QStringLiteral("limit"), 20, 1, 100);
    if (!limit)
        return limit.refusal();
    QJsonArray items;
    for (const TrackRow& track :
         searchCatalogueTracks(music, formValue(request, QStringLiteral("q")), *limit))
        items.append(music.libraryTrack(track));
    return itemsReply(items);
}

} // namespace

// Makes a LIKE pattern that matches `text` literally anywhere in a value. It works only together
// with ESCAPE '\\' in the statement.
QString containsPattern(const QString& text) {
    QString escaped = text;
    // The backslash goes first; later it would double the ones added for % and _. For example,
    // 50%_a becomes %50\%\_a%.
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('%'), QStringLiteral("\\%"))
        .replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

// Finds tracks in which every word of the query begins some word of search_text. Only the first
// eight words count, which bounds the statement's length.
QList<TrackRow> searchCatalogueTracks(MusicContext& music, const QString& query, int limit) {
    const QStringList words =
        normaliseText(query).split(QLatin1Char(' '), Qt::SkipEmptyParts).mid(0, 8);
    // Without this, a blank query would have no conditions and match the entire catalogue.
    if (words.isEmpty())
        return {};
    // "WHERE 1" is always true and lets each word add its condition with AND. Only placeholders
    // enter the SQL text; the words themselves are bound.
    QString sql =
        QStringLiteral("SELECT ") + kTrackColumns + QStringLiteral(" FROM tracks WHERE 1");
    QVariantList binds;
    for (const QString& word : words) {
        // The space put before both the text and the word ties a match to the start of a word:
        // "lov" gives the pattern "% lov%", which finds "my love" but not "glove".
        sql += QStringLiteral(" AND (' ' || search_text) LIKE ? ESCAPE '\\'");
        binds << containsPattern(QLatin1Char(' ') + word);
    }
    sql += QStringLiteral(" ORDER BY position LIMIT ?");
    binds << limit;
    QSqlQuery rows = sqlRun(music.service.db(), sql, binds);
    QList<TrackRow> tracks;
    while (rows.next())
        tracks << readTrackRow(rows);
    return tracks;
}

// The handlers keep a reference to `music`, so it must live as long as the routes.
void registerCatalogRoutes(QHttpServer& server, MusicContext& music) {
    using Method = QHttpServerRequest::Method;
    server.route(QStringLiteral("/catalog/tracks"), Method::Get,
                 forUser(music, [&music](const User&, const QHttpServerRequest& request) {
                     return catalogueTracks(music, request);
                 }));
    server.route(QStringLiteral("/catalog/discover"), Method::Get,
                 forUser(music, [&music](const User& user, const QHttpServerRequest& request) {
                     return discover(music, user, request);
                 }));
    server.route(QStringLiteral("/catalog/search"), Method::Get,
                 forUser(music, [&music](const User&, const QHttpServerRequest& request) {
                     return search(music, request);
                 }));
}

} // namespace music
