/*
 * Builds library records from parsed replies. A track runs each name of kLibraryTrackFieldNames
 * through the shared assignLibraryTrackField, which the streamed reading uses as well, so a rule
 * changed there changes both. Artists, albums and playlists read their members directly, and the
 * list functions hand each entry to libraryTrack.
 */
#include "LibraryMapping.h"

#include "FieldValues.h"
#include "JsonFields.h"
#include "LibraryTrackFields.h"

namespace zefo {

Track libraryTrack(const QJsonObject& object, const ApiAddresses& addresses) {
    Track track;
    // The index is both the position of the name and the enum value, so the array and
    // LibraryTrackField must keep the same order: 3 is "album" and Album.
    for (std::size_t i = 0; i < kLibraryTrackFieldNames.size(); ++i) {
        // A missing member gives an undefined value and still gets its rule, so streamPathUrl is
        // called even without a "stream_path".
        const QJsonValue value = object.value(kLibraryTrackFieldNames[i]);
        assignLibraryTrackField(track, LibraryTrackField(i), DocumentFieldValue{value}, addresses);
    }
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
    // Assigns only the base part of the Playlist; the tracks are filled separately below.
    static_cast<LibraryPlaylist&>(result) = libraryPlaylist(object);
    result.tracks = mapObjects<Track>(arrayField(object, "tracks"), [&](const QJsonObject& entry) {
        return libraryTrack(entry, addresses);
    });
    return result;
}

} // namespace zefo
