/*
 * Turns one search reply into a SearchResults with five lists. Each array of the reply object goes
 * through mapObjects with a small lambda that builds one record per entry, and the lists do not
 * depend on each other. Tracks go through the shared libraryTrack mapping, while the other four
 * kinds are built field by field here.
 */
#include "UnifiedSearch.h"

#include "mapping/JsonFields.h"
#include "mapping/LibraryMapping.h"

namespace zefo {

SearchResults unifiedSearchResults(const QJsonValue& reply, const ApiAddresses& addresses) {
    const QJsonObject object = reply.toObject();
    SearchResults results;
    results.tracks = mapObjects<Track>(arrayField(object, "tracks"), [&](const QJsonObject& entry) {
        Track track = libraryTrack(entry, addresses);
        // Clears whatever libraryTrack derived for playback, so a search hit cannot be mistaken
        // for a playable track.
        track.streamUrl.reset();
        track.source.reset();
        return track;
    });
    results.artists =
        mapObjects<SearchArtist>(arrayField(object, "artists"), [](const QJsonObject& entry) {
            // The values fill SearchArtist by position, so its member order and this list must
            // change together; the same goes for the records below.
            return SearchArtist{textField(entry, "id"),
                                textField(entry, "name"),
                                textField(entry, "avatar_url"),
                                {}};
        });
    results.albums =
        mapObjects<SearchAlbum>(arrayField(object, "albums"), [](const QJsonObject& entry) {
            // A year that cannot be read as an integer becomes 0, the default of toInt.
            return SearchAlbum{textField(entry, "id"),
                               textField(entry, "title"),
                               textField(entry, "cover_url"),
                               displayField(entry, "year").toInt(),
                               {},
                               {}};
        });
    results.playlists =
        mapObjects<SearchPlaylist>(arrayField(object, "playlists"), [](const QJsonObject& entry) {
            return SearchPlaylist{textField(entry, "id"), textField(entry, "title"),
                                  textField(entry, "description"),
                                  countField(entry, "track_count")};
        });
    results.users = mapObjects<SearchUser>(arrayField(object, "users"), [](const QJsonObject& e) {
        return SearchUser{textField(e, "id"), textField(e, "username"), textField(e, "avatar_url")};
    });
    return results;
}

} // namespace zefo
