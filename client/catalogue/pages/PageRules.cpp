#include "PageRules.h"

#include "links/PerformerLinks.h"
#include "resolve/References.h"
#include "shell/DetailAddresses.h"
#include "shell/Location.h"

namespace zefo {

namespace {

std::optional<QString> queryValue(const Location& location, const QString& name) {
    const auto found = location.query.constFind(name);
    return found == location.query.constEnd() ? std::nullopt : std::optional(*found);
}

} // namespace

QList<PerformerLink> albumArtistLinks(const YtmAlbumPage& album) {
    QList<PerformerLink> links;
    for (const ArtistRef& artist : album.artists) {
        const QString name = artist.name.value_or(QString());
        links.append({name, artistAddress(name, artist.id, std::nullopt)});
    }
    return links;
}

QList<ReleaseTile> releaseTiles(const QList<YtmAlbum>& releases) {
    QList<ReleaseTile> tiles;
    for (const YtmAlbum& release : releases) {
        tiles.append({release.title, release.year, release.coverUrl.value_or(QString()),
                      addresses::albumById(release.browseId)});
    }
    return tiles;
}

QString playlistCover(const Playlist& playlist) {
    if (playlist.coverUrl && !playlist.coverUrl->isEmpty())
        return *playlist.coverUrl;
    for (const Track& track : playlist.tracks) {
        if (track.coverUrl && !track.coverUrl->isEmpty())
            return *track.coverUrl;
    }
    return {};
}

QString albumPageReference(const Location& location) {
    return albumReference({queryValue(location, QStringLiteral("id")),
                           queryValue(location, QStringLiteral("track")),
                           queryValue(location, QStringLiteral("title")),
                           queryValue(location, QStringLiteral("artist"))});
}

QString artistPageReference(const Location& location) {
    return artistReference({queryValue(location, QStringLiteral("id")),
                            queryValue(location, QStringLiteral("track")),
                            queryValue(location, QStringLiteral("name"))});
}

QString playlistPageReference(const Location& location) {
    return location.query.value(QStringLiteral("id"));
}

} // namespace zefo
