#include "CataloguePages.h"

#include "services/ServiceAccess.h"

namespace zefo {

CataloguePages::CataloguePages(NavigationHistory& history, const ServiceAccess& access,
                               YtMusicService& ytmusic, const LibraryService& library,
                               CatalogueStore& catalogue, TrackPlayer& player)
    : access_(access)
    , album_(history, ytmusic, catalogue, player, access.token())
    , artist_(history, ytmusic, catalogue, player, access.token())
    , playlist_(history, library, player, access.token()) {}

void CataloguePages::tokenChanged() {
    const QString token = access_.token();
    album_.setToken(token);
    artist_.setToken(token);
    playlist_.setToken(token);
}

} // namespace zefo
