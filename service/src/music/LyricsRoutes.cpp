/*
 * Answers GET /lyrics by finding the song and handing its details to lyricsReply. A known video id
 * decides the song; otherwise the title and artist are reduced to an identity key and looked up in
 * a table built from both catalogues on first use. An unknown song and a song without lyrics end
 * in the same 404.
 */
#include "music/IdentityKey.h"
#include "music/Lyrics.h"
#include "music/MusicRequest.h"
#include "music/MusicRoutes.h"

namespace music {

namespace {

// Carries what lyricsReply needs, in one form for both catalogues.
struct LyricsSource {
    LyricsKind kind = LyricsKind::None;
    QString key; // identity key: the same song has the same words everywhere
    QString language;
    int duration = 0;
    QString source;
};

// The key comes from title and artist text, not the video id, so it matches a catalogue entry for
// the same song.
LyricsSource fromYt(const YtTrack& track) {
    const QString artist = YtCatalogue::instance().artistText(track.artistIds);
    return {track.lyrics, identityKey(track.title, artist), track.language, track.duration,
            QStringLiteral("ytmusic")};
}

// Every song with known lyrics by identity key; catalogue entries win over YouTube Music ones.
const QHash<QString, LyricsSource>& songsByKey() {
    // Built once, on the first call, and kept for the life of the process; later catalogue changes
    // would not show up here.
    static const QHash<QString, LyricsSource> songs = [] {
        QHash<QString, LyricsSource> map;
        for (const YtTrack& track : YtCatalogue::instance().tracks()) {
            const LyricsSource song = fromYt(track);
            // insert replaces an entry with the same key, so the later loop wins and the order of
            // the two loops matters.
            map.insert(song.key, song);
        }
        for (const CatalogueTrack& track : demoCatalogue().tracks) {
            const QString key = identityKey(track.title, track.artist);
            map.insert(key, {track.lyrics, key, track.language, track.duration,
                             QStringLiteral("catalog")});
        }
        return map;
    }();
    return songs;
}

QHttpServerResponse lyrics(const QHttpServerRequest& request) {
    const QString title = formValue(request, QStringLiteral("title"), 500);
    const QString artist = formValue(request, QStringLiteral("artist"), 500);
    const QString videoId = formValue(request, QStringLiteral("video_id"), 20);
    // A video id alone is enough; without one a title is needed, while the artist may be empty.
    if (title.isEmpty() && videoId.isEmpty())
        return badRequest(QStringLiteral("Parameter \"title\" is required"));
    // The duration is optional and only checked, with 0 and 86400 both accepted. The reply is
    // timed from the song's own stored duration.
    if (hasFormValue(request, QStringLiteral("duration"))) {
        bool ok = false;
        const int duration = formValue(request, QStringLiteral("duration")).toInt(&ok);
        if (!ok || duration < 0 || duration > 24 * 3600)
            return badRequest(QStringLiteral("Parameter \"duration\" must be whole seconds"));
    }

    std::optional<LyricsSource> song;
    // An unknown video id falls back to title and artist. A known one does not, even when its
    // track has no lyrics.
    if (const YtTrack* track = videoId.isEmpty() ? nullptr : YtCatalogue::instance().track(videoId))
        song = fromYt(*track);
    else if (const auto found = songsByKey().constFind(identityKey(title, artist));
             found != songsByKey().constEnd())
        song = *found;
    const QJsonObject reply =
        song ? lyricsReply(song->kind, song->key, song->language, song->duration, song->source)
             : QJsonObject();
    // Covers both a song that was not found and one whose kind is None.
    if (reply.isEmpty())
        return jsonError(Status::NotFound, QStringLiteral("lyrics_not_found"),
                         QStringLiteral("No lyrics for this track"));
    return jsonReply(reply);
}

} // namespace

void registerLyricsRoutes(QHttpServer& server, MusicContext& music) {
    server.route(QStringLiteral("/lyrics"), QHttpServerRequest::Method::Get,
                 forUser(music, [](const User&, const QHttpServerRequest& request) {
                     return lyrics(request);
                 }));
}

} // namespace music
