/*
 * Turns a textual reference into an artist or album page, and builds such references from route
 * parameters. A reference carrying a prefix is split back into its parts and resolved step by
 * step: first through the ids on the fetched track, then through a name or title search. A
 * reference without a prefix goes straight to the service as a browse id. The builders and
 * resolvers share the prefixes and the order of the line-separated parts, so a change to one side
 * must be made to the other.
 */
#include "References.h"

#include "matching/IdentityKey.h"
#include "services/YtMusicService.h"

namespace zefo {

namespace {

const QString kTrackPrefix = QStringLiteral("track:");
const QString kNamePrefix = QStringLiteral("name:");
const QString kAlbumPrefix = QStringLiteral("album:");

// The text split at its first `count - 1` line breaks; missing parts are empty.
QStringList splitLines(const QString& text, int count) {
    // Stopping after `count - 1` breaks leaves any further ones inside the last part. For count 3,
    // "abc\nSong" gives "abc" and "Song" in the loop and its tail, then one empty part as padding,
    // so callers may index up to `count - 1` unchecked.
    QStringList parts;
    QString rest = text;
    for (int i = 0; i < count - 1; ++i) {
        const qsizetype lineBreak = rest.indexOf(u'\n');
        if (lineBreak < 0)
            break;
        parts << rest.left(lineBreak);
        rest = rest.mid(lineBreak + 1);
    }
    parts << rest;
    while (parts.size() < count)
        parts << QString();
    return parts;
}

// The track, or nullopt when fetching it fails.
QCoro::Task<std::optional<YtmTrack>> trackOrNothing(YtMusicService& service, QString videoId) {
    // A failed fetch becomes nullopt so that the resolvers can still fall back to the name or
    // title in the reference.
    try {
        co_return co_await service.track(videoId);
    } catch (...) {
        co_return std::nullopt;
    }
}

QCoro::Task<YtmArtistPage> artistByName(YtMusicService& service, QString name) {
    const YtmSearchResult found = co_await service.search(name, 5);
    // Hits are tried in the order the service returned them, and the first equal name wins even if
    // later ones match too.
    for (const YtmArtist& artist : found.artists) {
        if (namesEqual(artist.name, name))
            co_return co_await service.artist(artist.browseId);
    }
    throw NotFoundError("artist not found");
}

bool albumHasArtist(const YtmAlbum& album, const QString& artist) {
    if (artist.isEmpty())
        return true;
    for (const ArtistRef& credited : album.artists) {
        if (credited.name && namesEqual(*credited.name, artist))
            return true;
    }
    // No single credit matched, so the album's one-string artist is tried by containment, which
    // also accepts an artist named inside a longer joint credit.
    return normaliseName(album.artist.value_or(QString())).contains(normaliseName(artist));
}

QCoro::Task<YtmAlbumPage> albumBySearch(YtMusicService& service, QString title, QString artist) {
    // Trimming removes the space left over when the title or the artist is empty.
    const QString query = (title + u' ' + artist).trimmed();
    const YtmSearchResult found = co_await service.search(query, 5);
    for (const YtmAlbum& album : found.albums) {
        if (namesEqual(album.title, title) && albumHasArtist(album, artist))
            co_return co_await service.album(album.browseId);
    }
    throw NotFoundError("album not found");
}

} // namespace

QCoro::Task<YtmArtistPage> resolveArtist(YtMusicService& service, QString reference) {
    if (reference.startsWith(kTrackPrefix)) {
        const QStringList parts = splitLines(reference.mid(kTrackPrefix.size()), 2);
        const QString& name = parts[1];
        const std::optional<YtmTrack> track = co_await trackOrNothing(service, parts[0]);
        std::optional<ArtistRef> pick;
        for (const ArtistRef& artist : track ? track->artists : QList<ArtistRef>{}) {
            // Without a name the first credited artist is taken; with one, only an equal name is,
            // and `pick` stays empty if none matches.
            if (name.isEmpty() || (artist.name && namesEqual(*artist.name, name))) {
                pick = artist;
                break;
            }
        }
        if (pick && pick->id && !pick->id->isEmpty())
            co_return co_await service.artist(*pick->id);
        // The requested name outranks the track's own credit, which serves only when the reference
        // had no name.
        const QString byName =
            !name.isEmpty() ? name : (pick ? pick->name.value_or(QString()) : QString());
        co_return co_await artistByName(service, byName);
    }
    if (reference.startsWith(kNamePrefix))
        co_return co_await artistByName(service, reference.mid(kNamePrefix.size()));
    co_return co_await service.artist(reference);
}

QCoro::Task<YtmAlbumPage> resolveAlbum(YtMusicService& service, QString reference) {
    if (reference.startsWith(kTrackPrefix)) {
        const QStringList parts = splitLines(reference.mid(kTrackPrefix.size()), 3);
        const std::optional<YtmTrack> track = co_await trackOrNothing(service, parts[0]);
        // The track's album id settles the matter without a search; the title and artist are
        // needed only when it is absent.
        if (track && track->album && !track->album->id.isEmpty())
            co_return co_await service.album(track->album->id);
        QString title = parts[1];
        if (title.isEmpty() && track && track->album)
            title = track->album->title;
        co_return co_await albumBySearch(service, title, parts[2]);
    }
    if (reference.startsWith(kAlbumPrefix)) {
        const QStringList parts = splitLines(reference.mid(kAlbumPrefix.size()), 2);
        co_return co_await albumBySearch(service, parts[0], parts[1]);
    }
    co_return co_await service.album(reference);
}

QString albumReference(const AlbumRouteParams& params) {
    if (params.id)
        return *params.id;
    if (params.track)
        return kTrackPrefix + *params.track + u'\n' + params.title.value_or(QString()) + u'\n' +
               params.artist.value_or(QString());
    if (params.title)
        return kAlbumPrefix + *params.title + u'\n' + params.artist.value_or(QString());
    return {};
}

QString artistReference(const ArtistRouteParams& params) {
    if (params.id)
        return *params.id;
    if (params.track)
        return kTrackPrefix + *params.track + u'\n' + params.name.value_or(QString());
    if (params.name)
        return kNamePrefix + *params.name;
    return {};
}

} // namespace zefo
