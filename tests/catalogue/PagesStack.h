#pragma once

// What the album, artist and playlist pages and the library stand on, over the running
// service: the services, the catalogue and likes stores and a real player.
#include "PlayerRig.h"
#include "api/ApiClient.h"
#include "services/CatalogueService.h"
#include "services/LibraryService.h"
#include "services/ServiceAccess.h"
#include "services/YtMusicService.h"
#include "stores/CatalogueStore.h"
#include "stores/LikesStore.h"
#include "stores/WaveSettingsStore.h"

namespace zefo {

struct PagesStack {
    ServiceAccess access;
    CatalogueService catalogueService{access};
    YtMusicService ytmusic{access};
    LibraryService library{access};
    MemoryPreferences preferences;
    WaveSettingsStore waveSettings{preferences};
    CatalogueStore catalogue{access, catalogueService, ytmusic, waveSettings};
    LikesStore likes{access, library};
    PlayerRig player;

    PagesStack(ApiClient& api, ServiceAccess::TokenSource token)
        : access(api, std::move(token)) {}

    // Loads the catalogue's tracks; false when that did not finish in time.
    bool loadCatalogue() {
        const QDeadlineTimer deadline(10000);
        while (!catalogue.load().isFinished() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return catalogue.state().isLoaded;
    }
};

} // namespace zefo
