#pragma once

#include "AlbumPageObject.h"
#include "ArtistPageObject.h"
#include "PlaylistPageObject.h"

namespace zefo {

class ServiceAccess;

// The album, artist and playlist pages, each following its route for the client's life.
class CataloguePages {
public:
    CataloguePages(NavigationHistory& history, const ServiceAccess& access, YtMusicService& ytmusic,
                   const LibraryService& library, CatalogueStore& catalogue, TrackPlayer& player);

    AlbumPageObject& album() { return album_; }
    ArtistPageObject& artist() { return artist_; }
    PlaylistPageObject& playlist() { return playlist_; }

    // The session's token changed: open pages load again for it, or show the sign-in text.
    void tokenChanged();

private:
    const ServiceAccess& access_;
    AlbumPageObject album_;
    ArtistPageObject artist_;
    PlaylistPageObject playlist_;
};

} // namespace zefo
