#include "LibraryMapping.h"

#include "JsonFields.h"
#include "api/ApiAddresses.h"

namespace zefo {

Track libraryTrack(const QJsonObject& object, const ApiAddresses& addresses) {
    Track track;
    track.id = textField(object, "id");
    track.title = textField(object, "title");
    track.artist = textField(object, "artist");
    track.album = optionalText(object, "album");
    track.durationSeconds = numberField(object, "duration");
    track.coverUrl = optionalText(object, "cover_url");
    track.streamUrl = addresses.streamPathUrl(textField(object, "stream_path"));
    track.source = optionalText(object, "source");
    return track;
}

QList<Track> libraryTracks(const QJsonValue& reply, const ApiAddresses& addresses) {
    return mapObjects<Track>(arrayField(reply.toObject(), "items"), [&](const QJsonObject& entry) {
        return libraryTrack(entry, addresses);
    });
}

LibraryArtist libraryArtist(const QJsonObject& object) {
    return LibraryArtist{textField(object, "id"), textField(object, "name"),
                         optionalText(object, "avatar_url"), countField(object, "track_count")};
}

LibraryAlbum libraryAlbum(const QJsonObject& object) {
    return LibraryAlbum{textField(object, "id"),      textField(object, "title"),
                        textField(object, "artist"),  optionalText(object, "cover_url"),
                        displayField(object, "year"), countField(object, "track_count")};
}

LibraryPlaylist libraryPlaylist(const QJsonObject& object) {
    return LibraryPlaylist{textField(object, "id"), textField(object, "title"),
                           optionalText(object, "description"), countField(object, "track_count"),
                           optionalText(object, "cover_url")};
}

Playlist playlist(const QJsonValue& reply, const ApiAddresses& addresses) {
    const QJsonObject object = reply.toObject();
    Playlist result;
    static_cast<LibraryPlaylist&>(result) = libraryPlaylist(object);
    result.tracks = mapObjects<Track>(arrayField(object, "tracks"), [&](const QJsonObject& entry) {
        return libraryTrack(entry, addresses);
    });
    return result;
}

} // namespace zefo
