#pragma once

#include "AlbumPageObject.h"
#include "ArtistPageObject.h"
#include "PlaylistPageObject.h"
#include "library/CardPlays.h"
#include "library/LibraryObject.h"
#include "library/OverviewObject.h"

namespace zefo {

class CatalogueService;
class LikesStore;
class ServiceAccess;

// The album, artist and playlist pages, each following its route for the client's life, and
// the library screen with its overview feed.
class CataloguePages {
public:
    CataloguePages(NavigationHistory& history, const ServiceAccess& access, YtMusicService& ytmusic,
                   const LibraryService& library, const CatalogueService& catalogueService,
                   CatalogueStore& catalogue, LikesStore& likes, TrackPlayer& player);

    AlbumPageObject& album() { return album_; }
    ArtistPageObject& artist() { return artist_; }
    PlaylistPageObject& playlist() { return playlist_; }
    OverviewObject& overview() { return overview_; }
    LibraryObject& library() { return library_; }

    // The session's token changed: open pages load again for it, or show the sign-in text.
    void tokenChanged();

private:
    const ServiceAccess& access_;
    AlbumPageObject album_;
    ArtistPageObject artist_;
    PlaylistPageObject playlist_;
    CardPlays plays_;
    OverviewObject overview_;
    LibraryObject library_;
};

} // namespace zefo
