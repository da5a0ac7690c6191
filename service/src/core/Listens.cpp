/*
 * Inserts one history row; the artist goes through emptyIfNull() because its column is NOT NULL,
 * while album and cover_url may hold NULL.
 */
#include "core/Listens.h"

#include "core/Sql.h"

bool recordListen(const QSqlDatabase& db, const Listen& listen) {
    return sqlSucceeded(sqlRun(
        db,
        QStringLiteral("INSERT INTO listens (user_id, track_id, title, artist, album, cover_url, "
                       "seconds, played_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        {listen.userId, listen.trackId, listen.title, emptyIfNull(listen.artist),
         nullIfEmpty(listen.album), nullIfEmpty(listen.coverUrl), listen.seconds,
         listen.playedAt}));
}
