/*
 * Turns parsed YouTube Music replies into Ytm records. The search, page and feed functions take a
 * whole reply, pick out its arrays and pass them to the list mappers, which run a one-object
 * mapper on each entry that is an object. A reply that is not an object therefore gives a record
 * with empty texts and lists, not an error. Addresses are passed down only where tracks need
 * stream URLs.
 */
#include "YtmMapping.h"

#include "JsonFields.h"
#include "api/ApiAddresses.h"

namespace zefo {

YtmTrack ytmTrack(const QJsonObject& object, const ApiAddresses& addresses) {
    YtmTrack track;
    track.videoId = optionalText(object, "video_id");
    // An empty id is dropped because matchYtmTrack and feedTracks only test whether there is one;
    // they would otherwise build the bare track id "ytmusic:".
    if (track.videoId && track.videoId->isEmpty())
        track.videoId.reset();
    track.title = textField(object, "title");
    track.artist = textField(object, "artist");
    track.artists = artistRefsField(object, "artists");
    const QJsonValue album = object.value(QStringLiteral("album"));
    // Only an object makes an AlbumRef. One without "id" or "title" still does, with null text in
    // that place.
    if (album.isObject())
        track.album =
            AlbumRef{textField(album.toObject(), "id"), textField(album.toObject(), "title")};
    track.durationSeconds = numberField(object, "duration_seconds");
    track.coverUrl = optionalText(object, "cover_url");
    // Without a path streamUrl stays unset, and feedTracks then leaves the track out.
    if (const auto path = optionalText(object, "stream_path"))
        track.streamUrl = addresses.apiUrl(*path);
    return track;
}

QList<YtmTrack> ytmTracks(const QJsonArray& array, const ApiAddresses& addresses) {
    return mapObjects<YtmTrack>(
        array, [&](const QJsonObject& entry) { return ytmTrack(entry, addresses); });
}

YtmArtist ytmArtist(const QJsonObject& object) {
    // The values are positional: two texts swapped here would still compile.
    return YtmArtist{textField(object, "browse_id"), textField(object, "name"),
                     optionalText(object, "avatar_url")};
}

YtmAlbum ytmAlbum(const QJsonObject& object) {
    // The year may come as a number or as text; 1999 and "1999" both give "1999".
    return YtmAlbum{textField(object, "browse_id"), textField(object, "title"),
                    optionalText(object, "artist"), artistRefsField(object, "artists"),
                    displayField(object, "year"),   optionalText(object, "cover_url")};
}

namespace {

QList<YtmArtist> ytmArtists(const QJsonArray& array) {
    return mapObjects<YtmArtist>(array, ytmArtist);
}

QList<YtmAlbum> ytmAlbums(const QJsonArray& array) {
    return mapObjects<YtmAlbum>(array, ytmAlbum);
}

} // namespace

YtmSearchResult ytmSearchResult(const QJsonValue& reply, const ApiAddresses& addresses) {
    const QJsonObject object = reply.toObject();
    // Each list is read on its own, so a missing or wrongly typed one leaves the other two intact.
    return YtmSearchResult{ytmTracks(arrayField(object, "tracks"), addresses),
                           ytmArtists(arrayField(object, "artists")),
                           ytmAlbums(arrayField(object, "albums"))};
}

YtmArtistPage ytmArtistPage(const QJsonValue& reply, const ApiAddresses& addresses) {
    const QJsonObject object = reply.toObject();
    // "albums" and "singles" hold entries of the same form and share one mapper.
    return YtmArtistPage{textField(object, "browse_id"),
                         textField(object, "name"),
                         textField(object, "description"),
                         optionalText(object, "avatar_url"),
                         ytmTracks(arrayField(object, "top_tracks"), addresses),
                         ytmAlbums(arrayField(object, "albums")),
                         ytmAlbums(arrayField(object, "singles"))};
}

YtmAlbumPage ytmAlbumPage(const QJsonValue& reply, const ApiAddresses& addresses) {
    const QJsonObject object = reply.toObject();
    // Reads the same leading members as ytmAlbum, in the same order, and adds the tracks; a
    // renamed member has to change in both.
    return YtmAlbumPage{textField(object, "browse_id"),
                        textField(object, "title"),
                        optionalText(object, "artist"),
                        artistRefsField(object, "artists"),
                        displayField(object, "year"),
                        optionalText(object, "cover_url"),
                        ytmTracks(arrayField(object, "tracks"), addresses)};
}

ExploreFeed exploreFeed(const QJsonValue& reply, const ApiAddresses& addresses) {
    const QJsonObject object = reply.toObject();
    return ExploreFeed{ytmAlbums(arrayField(object, "new_releases")),
                       ytmTracks(arrayField(object, "trending"), addresses),
                       ytmArtists(arrayField(object, "artists"))};
}

} // namespace zefo
