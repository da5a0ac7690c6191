/*
 * Serves the /ytmusic routes, all of them GET, from the shared catalogue. Each handler looks up or
 * searches entries there and lets MusicContext turn them into JSON, so tracks, artists and albums
 * look alike in every reply. The wrappers forUser and forUserAndId stand between the server and
 * the handlers, which do not use the user they are given. Unknown ids are answered with notFound.
 */
#include "music/MusicRequest.h"
#include "music/MusicRoutes.h"
#include "music/Seed.h"

#include <QDate>

#include <algorithm>

namespace music {

namespace {

const YtCatalogue& yt() {
    return YtCatalogue::instance();
}

// Runs the same query against tracks, artists and albums. A query without any word gives three
// empty arrays, not an error.
QHttpServerResponse search(MusicContext& music, const QHttpServerRequest& request) {
    auto limit = queryInt(request, QStringLiteral("limit"), 20, 1, 50);
    // Has to come before the first *limit: a refused parameter leaves no number to read, only the
    // reply to send back.
    if (!limit)
        return limit.refusal();
    const QString q = formValue(request, QStringLiteral("q"));
    QJsonArray tracks;
    for (const int i : yt().searchTracks(q, *limit))
        tracks.append(music.ytTrack(yt().tracks()[i]));
    QJsonArray artists;
    // Artists and albums stop at 10 however high the limit: 30 allows 30 tracks but 10 artists,
    // while 5 allows five of each.
    for (const int i : yt().searchArtists(q, std::min(*limit, 10)))
        artists.append(music.ytArtist(yt().artists()[i]));
    QJsonArray albums;
    for (const int i : yt().searchAlbums(q, std::min(*limit, 10)))
        albums.append(music.ytAlbum(yt().albums()[i]));
    return jsonReply(QJsonObject{{"tracks", tracks}, {"artists", artists}, {"albums", albums}});
}

QHttpServerResponse artist(MusicContext& music, const QString& browseId) {
    const YtArtist* found = yt().artist(browseId);
    if (!found)
        return notFound(QStringLiteral("Artist"));
    QJsonArray topTracks;
    for (const YtTrack& track : yt().tracks()) {
        // Takes the first ten playable tracks in catalogue order; no play count is involved. Songs
        // on which the artist is only a guest count too, since guests are in artistIds.
        if (track.artistIds.contains(browseId) && !track.videoId.isEmpty() && topTracks.size() < 10)
            topTracks.append(music.ytTrack(track));
    }
    QJsonArray albums;
    QJsonArray singles;
    for (const YtAlbum& album : yt().albums()) {
        // The conditional yields one of the two arrays by reference, so the append lands in
        // singles or albums itself.
        if (album.artistIds.contains(browseId))
            (album.single ? singles : albums).append(music.ytAlbum(album));
    }
    QJsonObject reply = music.ytArtist(*found);
    reply.insert(QStringLiteral("description"), found->description);
    reply.insert(QStringLiteral("top_tracks"), topTracks);
    reply.insert(QStringLiteral("albums"), albums);
    reply.insert(QStringLiteral("singles"), singles);
    return jsonReply(reply);
}

QHttpServerResponse album(MusicContext& music, const QString& browseId) {
    const YtAlbum* found = yt().album(browseId);
    if (!found)
        return notFound(QStringLiteral("Album"));
    QJsonArray tracks;
    // trackIndexes are positions in tracks(), which is how entries without a video id still show
    // up on their album.
    for (const int i : found->trackIndexes)
        tracks.append(music.ytTrack(yt().tracks()[i]));
    QJsonObject reply = music.ytAlbum(*found);
    reply.insert(QStringLiteral("tracks"), tracks);
    return jsonReply(reply);
}

// Tracks without a video id cannot be reached here, as the catalogue does not index them.
QHttpServerResponse track(MusicContext& music, const QString& videoId) {
    const YtTrack* found = yt().track(videoId);
    if (!found)
        return notFound(QStringLiteral("Track"));
    return jsonReply(music.ytTrack(*found));
}

// New releases by year, and a trending list and artists that change daily.
QHttpServerResponse explore(MusicContext& music) {
    QList<const YtAlbum*> releases;
    // The pointers stay valid because the catalogue does not change once built.
    for (const YtAlbum& album : yt().albums())
        releases << &album;
    // Years are strings, but with four digits each they sort like numbers. Releases of one year
    // keep their catalogue order.
    std::stable_sort(releases.begin(), releases.end(),
                     [](const YtAlbum* a, const YtAlbum* b) { return a->year > b->year; });
    QJsonArray newReleases;
    for (qsizetype i = 0; i < std::min<qsizetype>(10, releases.size()); ++i)
        newReleases.append(music.ytAlbum(*releases[i]));

    // Seeding with the local date gives every request of a day the same trending list and a new
    // one after midnight.
    SeededRandom random(QStringLiteral("explore:") + QDate::currentDate().toString(Qt::ISODate));
    QList<const YtTrack*> playable;
    for (const YtTrack& t : yt().tracks()) {
        if (!t.videoId.isEmpty())
            playable << &t;
    }
    // A Fisher-Yates shuffle from the end: each position swaps with one at or before it, itself
    // included, hence i + 1. With no or one track the loop does not run.
    for (qsizetype i = playable.size() - 1; i > 0; --i)
        std::swap(playable[i], playable[random.below(int(i + 1))]);
    QJsonArray trending;
    for (qsizetype i = 0; i < std::min<qsizetype>(20, playable.size()); ++i)
        trending.append(music.ytTrack(*playable[i]));

    QJsonArray artists;
    // Steps of seven with wrap-around take artists from across the list instead of its start: with
    // 20 artists, positions 0, 7, 14, 1, 8 and so on.
    for (qsizetype i = 0; i < std::min<qsizetype>(10, yt().artists().size()); ++i)
        artists.append(music.ytArtist(yt().artists()[(i * 7) % yt().artists().size()]));
    return jsonReply(
        QJsonObject{{"new_releases", newReleases}, {"trending", trending}, {"artists", artists}});
}

QHttpServerResponse streamLink(MusicContext& music, const QString& videoId) {
    if (!yt().track(videoId))
        return notFound(QStringLiteral("Track"));
    // Read once, so the link and expires_at are based on the same second.
    const qint64 now = music.service.now();
    return jsonReply(QJsonObject{{"stream_path", music.links.path(videoId, now)},
                                 {"expires_at", now + StreamLinks::kLifetimeSeconds}});
}

} // namespace

// The handlers keep a reference to music, not a copy, so it must outlive the server. The <arg>
// part of a path arrives as id.
void registerYtMusicRoutes(QHttpServer& server, MusicContext& music) {
    using Method = QHttpServerRequest::Method;
    server.route(QStringLiteral("/ytmusic/search"), Method::Get,
                 forUser(music, [&music](const User&, const QHttpServerRequest& request) {
                     return search(music, request);
                 }));
    server.route(QStringLiteral("/ytmusic/explore"), Method::Get,
                 forUser(music, [&music](const User&, const QHttpServerRequest&) {
                     return explore(music);
                 }));
    server.route(
        QStringLiteral("/ytmusic/artists/<arg>"), Method::Get,
        forUserAndId(music, [&music](const User&, const QString& id, const QHttpServerRequest&) {
            return artist(music, id);
        }));
    server.route(
        QStringLiteral("/ytmusic/albums/<arg>"), Method::Get,
        forUserAndId(music, [&music](const User&, const QString& id, const QHttpServerRequest&) {
            return album(music, id);
        }));
    server.route(
        QStringLiteral("/ytmusic/tracks/<arg>"), Method::Get,
        forUserAndId(music, [&music](const User&, const QString& id, const QHttpServerRequest&) {
            return track(music, id);
        }));
    server.route(
        QStringLiteral("/ytmusic/stream-link/<arg>"), Method::Get,
        forUserAndId(music, [&music](const User&, const QString& id, const QHttpServerRequest&) {
            return streamLink(music, id);
        }));
}

} // namespace music
