#include "CataloguePages.h"

#include "services/ServiceAccess.h"

namespace zefo {

CataloguePages::CataloguePages(NavigationHistory& history, const ServiceAccess& access,
                               YtMusicService& ytmusic, const LibraryService& library,
                               const CatalogueService& catalogueService, CatalogueStore& catalogue,
                               LikesStore& likes, TrackPlayer& player)
    : access_(access)
    , album_(history, ytmusic, catalogue, player, access.token())
    , artist_(history, ytmusic, catalogue, player, access.token())
    , playlist_(history, library, player, access.token())
    , plays_(access, ytmusic, library, catalogue, player)
    , overview_(access, catalogueService, ytmusic, plays_)
    , library_(access, library, ytmusic, likes, catalogue, player, plays_, overview_) {}

void CataloguePages::tokenChanged() {
    const QString token = access_.token();
    album_.setToken(token);
    artist_.setToken(token);
    playlist_.setToken(token);
    overview_.tokenChanged();
    library_.setToken(token);
}

} // namespace zefo
