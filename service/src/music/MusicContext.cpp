/*
 * Provides what the music routes share: finding a track or its tune from an id, signing stream
 * links, and shaping tracks, artists and albums as JSON. The form of an id decides its path:
 * "ytmusic:" leads to the YouTube Music catalogue, an id without a colon to the tracks table, and
 * another prefix to a foreign source. Stream paths are worked out when an object is built, not
 * stored with the track.
 */
#include "music/MusicContext.h"

#include "core/ServiceContext.h"
#include "core/Sql.h"
#include "music/CoverArt.h"
#include "music/IdentityKey.h"

#include <QJsonArray>
#include <QRandomGenerator>

namespace music {

namespace {

// Returns the key for stream links, creating it on first use. It is kept in the settings so that
// links handed out before a restart still check afterwards. The key is the 64-character hex text
// itself, not the 32 bytes it was made from.
QByteArray streamKey(ServiceContext& service) {
    const QString key = QStringLiteral("music.stream_key");
    QString value = service.setting(key);
    if (value.isEmpty()) {
        QByteArray bytes(32, Qt::Uninitialized);
        // Fills 8 values of 4 bytes, exactly the 32 bytes left uninitialized above; the two
        // numbers must change together.
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), 8);
        value = QString::fromLatin1(bytes.toHex());
        service.setSetting(key, value);
    }
    return value.toLatin1();
}

// Ids missing from the catalogue are skipped, so the result can be shorter than the input.
QJsonArray artistRefs(const QStringList& artistIds) {
    const YtCatalogue& yt = YtCatalogue::instance();
    QJsonArray artists;
    for (const QString& id : artistIds) {
        if (const YtArtist* artist = yt.artist(id))
            artists.append(QJsonObject{{"id", artist->browseId}, {"name", artist->name}});
    }
    return artists;
}

// Must match the track route in registerMediaRoutes.
QString sourcePath(const QString& id) {
    return QStringLiteral("/media/tracks/") + id + QStringLiteral("/source");
}

} // namespace

// readTrackRow reads these by position, so a column added or moved here must be changed there too.
const QString kTrackColumns = QStringLiteral(
    "id, title, artist, artist_id, album_id, album, duration, playable, lyrics, mood, language");

// The query must already stand on a row, that is, next() has returned true. The values fill the
// struct in the order its fields are declared.
TrackRow readTrackRow(const QSqlQuery& query) {
    return TrackRow{query.value(0).toString(),
                    query.value(1).toString(),
                    query.value(2).toString(),
                    query.value(3).toString(),
                    query.value(4).toString(),
                    query.value(5).toString(),
                    query.value(6).toInt(),
                    query.value(7).toBool(),
                    lyricsKindFromName(query.value(8).toString()),
                    query.value(9).toString(),
                    query.value(10).toString()};
}

// Writes the names that lyricsKindFromName reads back. The switch has no default, so compilers can
// warn when a new kind is not handled.
QString lyricsKindName(LyricsKind kind) {
    switch (kind) {
    case LyricsKind::Synced:
        return QStringLiteral("synced");
    case LyricsKind::Plain:
        return QStringLiteral("plain");
    case LyricsKind::Instrumental:
        return QStringLiteral("instrumental");
    case LyricsKind::None:
        break;
    }
    return QStringLiteral("none");
}

// Case matters, and any text not listed, including an empty one, reads as None.
LyricsKind lyricsKindFromName(const QString& name) {
    if (name == QLatin1String("synced"))
        return LyricsKind::Synced;
    if (name == QLatin1String("plain"))
        return LyricsKind::Plain;
    if (name == QLatin1String("instrumental"))
        return LyricsKind::Instrumental;
    return LyricsKind::None;
}

// Reads or creates the link key, so the service's settings must be usable by now. The signer is
// const and keeps this key for the life of the context.
MusicContext::MusicContext(ServiceContext& service)
    : service(service)
    , links(streamKey(service)) {}

// Only paths starting with "/" get the service's origin; full addresses and empty text come back
// unchanged.
QString MusicContext::absolute(const QString& path) const {
    return path.startsWith(QLatin1Char('/')) ? service.origin() + path : path;
}

QString MusicContext::coverUrl(const QString& seed) const {
    return absolute(coverPath(seed));
}

// Returns unplayable tracks too; callers that need audio must check playable themselves.
std::optional<TrackRow> MusicContext::catalogueTrack(const QString& id) const {
    QSqlQuery query = sqlRun(service.db(),
                             QStringLiteral("SELECT ") + kTrackColumns +
                                 QStringLiteral(" FROM tracks WHERE id = ?"),
                             {id});
    if (!query.next())
        return std::nullopt;
    return readTrackRow(query);
}

// Gives nothing for an unknown id, an unplayable catalogue track or a foreign source, which
// trackSource answers with a 404.
std::optional<TuneSpec> MusicContext::tuneOf(const QString& mediaId) const {
    const QString videoPrefix = QStringLiteral("ytmusic:");
    if (mediaId.startsWith(videoPrefix)) {
        // Drops the 8 characters of the prefix: "ytmusic:abc" looks up "abc".
        const YtTrack* track = YtCatalogue::instance().track(mediaId.mid(videoPrefix.size()));
        if (!track)
            return std::nullopt;
        return tuneOf(*track);
    }
    // Any other prefix belongs to a source whose audio is not made here, so the table is not
    // asked.
    if (mediaId.contains(QLatin1Char(':')))
        return std::nullopt;
    const auto row = catalogueTrack(mediaId);
    if (!row || !row->playable)
        return std::nullopt;
    // Built from the song's identity and length rather than its id, so the same song with the same
    // length in both catalogues yields the same spec.
    return TuneSpec{identityKey(row->title, row->artist), row->duration};
}

TuneSpec MusicContext::tuneOf(const YtTrack& track) {
    return {identityKey(track.title, YtCatalogue::instance().artistText(track.artistIds)),
            track.duration};
}

// An unplayable track keeps the stream_path field but with null. The cover is seeded by album, so
// all tracks of album 12 share "album-12".
QJsonObject MusicContext::libraryTrack(const TrackRow& track) const {
    return QJsonObject{
        {"id", track.id},
        {"title", track.title},
        {"artist", track.artist},
        {"album", track.album.isEmpty() ? QJsonValue() : QJsonValue(track.album)},
        {"album_id", track.albumId},
        {"duration", track.duration},
        {"cover_url", coverUrl(QStringLiteral("album-") + track.albumId)},
        {"stream_path", track.playable ? QJsonValue(sourcePath(track.id)) : QJsonValue()},
        {"source", QStringLiteral("local")},
    };
}

// Title, artist and other details come from the stored copy, so they survive a track leaving its
// catalogue; only the stream path depends on the track still being there.
QJsonObject MusicContext::storedTrack(const StoredTrack& track) const {
    QJsonValue streamPath;
    const QString videoPrefix = QStringLiteral("ytmusic:");
    if (track.id.startsWith(videoPrefix)) {
        // Signed afresh on each call, so a like or history entry does not carry an old link. A
        // video no longer in the catalogue leaves the path null.
        if (const YtTrack* found = YtCatalogue::instance().track(track.id.mid(videoPrefix.size())))
            streamPath = links.path(found->videoId, service.now());
    } else if (!track.id.contains(QLatin1Char(':'))) {
        bool playable = false;
        // A caller that already knows the answer saves one query per track, which counts in long
        // lists. Otherwise the table is asked, and an unknown id stays unplayable.
        if (track.localPlayable)
            playable = *track.localPlayable;
        else if (const auto row = catalogueTrack(track.id))
            playable = row->playable;
        if (playable)
            streamPath = sourcePath(track.id);
    } else if (!track.streamUrl.isEmpty()) {
        // Reached only for ids with a foreign prefix; the client's own address is passed on as it
        // was stored.
        streamPath = track.streamUrl;
    }
    QString source = track.source;
    if (source.isEmpty()) {
        // Without a stored source the id decides: "ytmusic:abc" gives "ytmusic", and "42" gives
        // "local".
        const qsizetype colon = track.id.indexOf(QLatin1Char(':'));
        source = colon < 0 ? QStringLiteral("local") : track.id.left(colon);
    }
    return QJsonObject{
        {"id", track.id},
        {"title", track.title},
        {"artist", track.artist},
        {"album", track.album.isEmpty() ? QJsonValue() : QJsonValue(track.album)},
        {"duration", track.duration},
        {"cover_url",
         track.coverUrl.isEmpty() ? QJsonValue() : QJsonValue(absolute(track.coverUrl))},
        {"stream_path", streamPath},
        {"source", source},
    };
}

// Seeded by the album id, so the tracks of one album show the same picture.
QString MusicContext::ytCover(const YtTrack& track) const {
    return coverUrl(QStringLiteral("yt-") + track.albumId);
}

QJsonObject MusicContext::ytTrack(const YtTrack& track) const {
    const YtCatalogue& yt = YtCatalogue::instance();
    const QJsonArray artists = artistRefs(track.artistIds);
    const YtAlbum* album = yt.album(track.albumId);
    // A missing video id or unknown album becomes null here, so these fields are present in every
    // track object.
    QJsonObject object{
        {"video_id", track.videoId.isEmpty() ? QJsonValue() : QJsonValue(track.videoId)},
        {"title", track.title},
        {"artist", yt.artistText(track.artistIds)},
        {"artists", artists},
        {"album", album ? QJsonValue(QJsonObject{{"id", album->browseId}, {"title", album->title}})
                        : QJsonValue()},
        {"duration_seconds", track.duration},
        {"cover_url", ytCover(track)},
    };
    // Without a video id there is nothing to sign, and the field is left out entirely, unlike the
    // null that libraryTrack uses.
    if (!track.videoId.isEmpty())
        object.insert(QStringLiteral("stream_path"), links.path(track.videoId, service.now()));
    return object;
}

QJsonObject MusicContext::ytArtist(const YtArtist& artist) const {
    return QJsonObject{{"browse_id", artist.browseId},
                       {"name", artist.name},
                       {"avatar_url", coverUrl(QStringLiteral("yt-") + artist.browseId)}};
}

// "artist" is the joined text for display, while "artists" holds only those found in the
// catalogue, with ids to open them.
QJsonObject MusicContext::ytAlbum(const YtAlbum& album) const {
    const YtCatalogue& yt = YtCatalogue::instance();
    const QJsonArray artists = artistRefs(album.artistIds);
    return QJsonObject{{"browse_id", album.browseId},
                       {"title", album.title},
                       {"artist", yt.artistText(album.artistIds)},
                       {"artists", artists},
                       {"year", album.year},
                       {"cover_url", coverUrl(QStringLiteral("yt-") + album.browseId)}};
}

} // namespace music
