/*
 * Fills a database with demo content inside one transaction: catalogue, playlists, likes and
 * listening history, plus a large library when the options ask for it. Users are looked up by
 * email or listed by status, so the accounts must exist before seedMusic runs. Likes from
 * different sources are first brought into one row shape and then written by a single function.
 * Times are worked out backwards from one `now` taken at the start.
 */
#include "music/Music.h"

#include "core/ServiceContext.h"
#include "core/Sql.h"
#include "music/CoverArt.h"
#include "music/DemoCatalogue.h"
#include "music/IdentityKey.h"
#include "music/MusicContext.h"
#include "music/Seed.h"
#include "music/YtCatalogue.h"

#include <QSqlQuery>

namespace {

using namespace music;

constexpr qint64 kDay = 86400;
// The generated tracks are liked first and imported rows fill up to kLargeLikes, so 5000 generated
// tracks leave 5000 imported ones.
constexpr int kLargeCatalogue = 5000;
constexpr int kLargeLikes = 10000;

// A result of 0 is read by insertPlaylists as "no owner".
qint64 userByEmail(const QSqlDatabase& db, const QString& email) {
    return sqlValue(db, QStringLiteral("SELECT id FROM users WHERE email = ?"), {email})
        .toLongLong();
}

// Each statement is prepared once and run per row. Binding is positional and starts over after
// exec, so every row must bind all its values in the order of the column list.
void insertCatalogue(const QSqlDatabase& db, const Catalogue& catalogue, int firstPosition) {
    QSqlQuery artist(db);
    artist.prepare(QStringLiteral("INSERT INTO artists (id, name) VALUES (?, ?)"));
    for (const CatalogueArtist& a : catalogue.artists) {
        artist.addBindValue(a.id);
        artist.addBindValue(a.name);
        artist.exec();
    }
    QSqlQuery album(db);
    album.prepare(QStringLiteral(
        "INSERT INTO albums (id, title, artist_id, artist, year) VALUES (?, ?, ?, ?, ?)"));
    for (const CatalogueAlbum& a : catalogue.albums) {
        for (const QVariant& value : {QVariant(a.id), QVariant(a.title), QVariant(a.artistId),
                                      QVariant(a.artist), QVariant(a.year)})
            album.addBindValue(value);
        album.exec();
    }
    QSqlQuery track(db);
    track.prepare(QStringLiteral(
        "INSERT INTO tracks (id, position, title, artist, artist_id, album_id, album, duration, "
        "playable, lyrics, mood, language, search_text) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?)"));
    // Positions follow catalogue order. The demo catalogue starts at 0 and the generated one at
    // 1000, which keeps them apart as long as the demo has at most 1000 tracks.
    int position = firstPosition;
    for (const CatalogueTrack& t : catalogue.tracks) {
        // The spaces keep the end of the title from running into the artist, where a search word
        // could match across the join.
        const QString search =
            normaliseText(t.title + QLatin1Char(' ') + t.artist + QLatin1Char(' ') + t.album);
        for (const QVariant& value :
             {QVariant(t.id), QVariant(position++), QVariant(t.title), QVariant(t.artist),
              QVariant(t.artistId), QVariant(t.albumId), QVariant(t.album), QVariant(t.duration),
              QVariant(t.playable ? 1 : 0), QVariant(lyricsKindName(t.lyrics)), QVariant(t.mood),
              QVariant(t.language), QVariant(search)})
            track.addBindValue(value);
        track.exec();
    }
}

void insertPlaylists(const QSqlDatabase& db, const Catalogue& catalogue, qint64 now) {
    for (const CataloguePlaylist& p : catalogue.playlists) {
        // A playlist without an owner stores NULL, not 0: owner_id references users(id), and NULL
        // is the value a foreign key leaves unchecked.
        const qint64 owner = p.ownerEmail.isEmpty() ? 0 : userByEmail(db, p.ownerEmail);
        sqlRun(db,
               QStringLiteral("INSERT INTO playlists (id, owner_id, title, description, featured, "
                              "created_at) VALUES (?, ?, ?, ?, ?, ?)"),
               {p.id, owner ? QVariant(owner) : QVariant(QMetaType(QMetaType::LongLong)), p.title,
                nullIfEmpty(p.description), p.featured ? 1 : 0, now - 20 * kDay});
        // The list index becomes the position. The key is playlist and position, so the same track
        // may appear twice in a playlist.
        for (int i = 0; i < p.trackIds.size(); ++i) {
            sqlRun(db,
                   QStringLiteral("INSERT INTO playlist_tracks (playlist_id, position, track_id) "
                                  "VALUES (?, ?, ?)"),
                   {p.id, i, p.trackIds[i]});
        }
    }
}

// The common shape of a like, whatever its source. The initialiser lists below fill it by
// position, so the order of the members matters: six texts, then the duration.
struct LikeRow {
    QString id, title, artist, album, cover, source;
    int duration = 0;
};

// The id stays without a prefix, which is how playReport recognises an id worth looking up in the
// catalogue.
LikeRow likeOf(const CatalogueTrack& t) {
    return {t.id,
            t.title,
            t.artist,
            t.album,
            coverPath(QStringLiteral("album-") + t.albumId),
            QStringLiteral("local"),
            t.duration};
}

// The prefix keeps these ids apart from catalogue ids; playReport skips the catalogue for an id
// with a colon. A track whose album isn't found gets an empty album title.
LikeRow likeOf(const YtTrack& t) {
    const YtCatalogue& yt = YtCatalogue::instance();
    const YtAlbum* album = yt.album(t.albumId);
    return {QStringLiteral("ytmusic:") + t.videoId,
            t.title,
            yt.artistText(t.artistIds),
            album ? album->title : QString(),
            coverPath(QStringLiteral("yt-") + t.albumId),
            QStringLiteral("ytmusic"),
            t.duration};
}

// IGNORE together with UNIQUE (user_id, track_id) drops a repeated track. As the loop runs
// backwards, the entry nearest the end of the list is the one kept.
void insertLikes(const QSqlDatabase& db, qint64 userId, const QList<LikeRow>& likes, qint64 now) {
    QSqlQuery insert(db);
    insert.prepare(
        QStringLiteral("INSERT OR IGNORE INTO likes (user_id, track_id, title, artist, album, "
                       "duration, cover_url, "
                       "stream_url, source, liked_at) VALUES (?, ?, ?, ?, ?, ?, ?, NULL, ?, ?)"));
    // Oldest first, so the first entry of the list ends up newest.
    for (qsizetype i = likes.size() - 1; i >= 0; --i) {
        // Entry 0 is liked at `now` and each later one an hour earlier, so entry 10 is ten hours
        // old. Row ids rise in the same order as the times.
        const LikeRow& like = likes[i];
        for (const QVariant& value :
             {QVariant(userId), QVariant(like.id), QVariant(like.title), QVariant(like.artist),
              nullIfEmpty(like.album), QVariant(like.duration), QVariant(like.cover),
              QVariant(like.source), QVariant(now - i * 3600)})
            insert.addBindValue(value);
        insert.exec();
    }
}

// The n-th YouTube Music track with a video id that is not also in the demo catalogue.
LikeRow ytOnlyLike(int n) {
    const Catalogue& demo = demoCatalogue();
    const QList<YtTrack>& tracks = YtCatalogue::instance().tracks();
    // Starts past as many entries as the demo catalogue holds, which counts on the list opening
    // with the demo's own tracks.
    for (qsizetype i = demo.tracks.size(); i < tracks.size(); ++i) {
        // The count drops only for tracks with a video id, because && stops before n-- otherwise.
        // With n = 3, three such tracks are passed over and the fourth is returned.
        if (!tracks[i].videoId.isEmpty() && n-- == 0)
            return likeOf(tracks[i]);
    }
    // Reached when there are too few candidates. The list must not be empty, and this last track
    // may lack a video id.
    return likeOf(tracks.last());
}

void seedDemoLikes(const QSqlDatabase& db, const Catalogue& demo, qint64 now) {
    // Fixed indexes up to 35 need a demo catalogue of at least 36 tracks. The list order is the
    // order of liking, newest first.
    const QList<LikeRow> listener{likeOf(demo.tracks[0]),  likeOf(demo.tracks[6]),
                                  ytOnlyLike(3),           likeOf(demo.tracks[12]),
                                  likeOf(demo.tracks[3]), // no stream
                                  likeOf(demo.tracks[20]), ytOnlyLike(20),
                                  likeOf(demo.tracks[25]), likeOf(demo.tracks[31]),
                                  ytOnlyLike(40),          likeOf(demo.tracks[35])};
    insertLikes(db, userByEmail(db, QStringLiteral("listener@zefo.test")), listener, now);
    insertLikes(db, userByEmail(db, QStringLiteral("admin@zefo.test")),
                {likeOf(demo.tracks[1]), likeOf(demo.tracks[17]), ytOnlyLike(10)}, now);
}

void seedLargeLibrary(const QSqlDatabase& db, qint64 now) {
    const Catalogue generated = generatedCatalogue(kLargeCatalogue);
    // The generated tracks have to be inserted under positions clear of the demo's, hence the
    // start at 1000.
    insertCatalogue(db, generated, 1000);
    QList<LikeRow> likes;
    likes.reserve(kLargeLikes);
    for (const CatalogueTrack& t : generated.tracks)
        likes << likeOf(t);
    // The rest were imported from another service and have no stream here.
    for (int i = 0; likes.size() < kLargeLikes; ++i) {
        // The numbers wrap to give shared artists and albums: i = 0 and i = 250 both get artist 1,
        // while their albums are 1 and 251. Durations run from 150 to 239 seconds.
        likes << LikeRow{QStringLiteral("yandex:%1").arg(900000 + i),
                         QStringLiteral("Imported Track %1").arg(i + 1),
                         QStringLiteral("Imported Artist %1").arg(i % 250 + 1),
                         QStringLiteral("Imported Album %1").arg(i % 800 + 1),
                         QString(),
                         QStringLiteral("yandex"),
                         150 + i % 90};
    }
    // Generated tracks come first in the list and so are the newest likes. At an hour per entry,
    // the last of 10000 lies 9999 hours back, over a year.
    insertLikes(db, userByEmail(db, QStringLiteral("listener@zefo.test")), likes, now);
}

// A month of listening for every active account: more for the demo listener and the admin.
void seedHistory(const QSqlDatabase& db, const Catalogue& demo, qint64 now) {
    QSqlQuery users(db);
    // The NULL test is needed because NOT LIKE on a NULL email yields NULL, which would drop the
    // account. The rows are copied to a list so that reading ends before the inserts start.
    users.exec(QStringLiteral("SELECT id, email FROM users WHERE status = 'active' AND "
                              "(email IS NULL OR email NOT LIKE '%@bulk.zefo.test') ORDER BY id"));
    QList<std::pair<qint64, QString>> accounts;
    while (users.next())
        accounts.append({users.value(0).toLongLong(), users.value(1).toString()});

    QSqlQuery insert(db);
    insert.prepare(
        QStringLiteral("INSERT INTO listens (user_id, track_id, title, artist, album, "
                       "cover_url, seconds, played_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const auto& [userId, email] : accounts) {
        // Seeded by user id, so an account's draws don't depend on how many accounts come before
        // it. Adding or removing a draw below shifts all the later ones.
        SeededRandom random(QStringLiteral("history:") + QString::number(userId));
        const int count = email == QLatin1String("listener@zefo.test") ? 160
                          : email == QLatin1String("admin@zefo.test")  ? 70
                                                                       : random.between(8, 40);
        // Each account has a few favourite artists it returns to.
        const int favourite = random.below(int(demo.artists.size()));
        for (int i = 0; i < count; ++i) {
            // True for two of the three possible draws.
            const bool fromFavourite = random.below(3) > 0;
            const CatalogueTrack* track = nullptr;
            // Draws until a playable track turns up, so the demo must hold at least one. In a
            // favourite round, a track by another artist is thrown back three times in four; the
            // fourth lets it through, so the loop also ends when the favourite has nothing
            // playable.
            while (!track || !track->playable) {
                track = &demo.tracks[random.below(int(demo.tracks.size()))];
                if (fromFavourite && track->artistId != demo.artists[favourite].id &&
                    random.below(4) > 0)
                    track = nullptr;
            }
            // The first three plays fall within the last six hours, so even an account with 8
            // plays has recent ones. The rest spread over 30 days.
            const qint64 ago = i < 3 ? random.between(60, 6 * 3600) : random.between(60, 30 * kDay);
            for (const QVariant& value :
                 {QVariant(userId), QVariant(track->id), QVariant(track->title),
                  QVariant(track->artist), QVariant(track->album),
                  QVariant(coverPath(QStringLiteral("album-") + track->albumId)),
                  QVariant(random.between(30, track->duration)), QVariant(now - ago)})
                insert.addBindValue(value);
            insert.exec();
        }
    }
}

} // namespace

// The single transaction spares a commit for each of the many inserts. The large library comes
// last and adds to the likes the demo listener already has.
void seedMusic(ServiceContext& context) {
    QSqlDatabase db = context.db();
    const qint64 now = ServiceContext::now();
    const Catalogue& demo = demoCatalogue();
    db.transaction();
    insertCatalogue(db, demo, 0);
    insertPlaylists(db, demo, now);
    seedDemoLikes(db, demo, now);
    seedHistory(db, demo, now);
    if (context.options().seedLarge)
        seedLargeLibrary(db, now);
    db.commit();
}
