#pragma once

#include "account/AccountSnapshot.h"
#include "account/CatalogueAccountWiring.h"
#include "audio/PlaybackOutput.h"
#include "audio/TransitionsStore.h"
#include "controls/TrackListParts.h"
#include "lyrics/LyricsParts.h"
#include "player/PlayerAccountWiring.h"
#include "player/PlayerStore.h"
#include "queue/QueueObject.h"
#include "services/CatalogueService.h"
#include "services/LibraryService.h"
#include "services/ServiceAccess.h"
#include "services/YtMusicService.h"
#include "stores/CatalogueStore.h"
#include "stores/LikesStore.h"
#include "stores/WaveSettingsStore.h"
#include "views/PlayerViewParts.h"
#include "wave/WaveParts.h"

#include <QObject>

namespace zefo {

class ApiClient;
class Preferences;

// The music half of the client, created once at start: the catalogue, YouTube Music and
// library services, the likes, catalogue and wave settings stores, the player (restored
// from its stored session) with its audio output on the default sound device, and the
// transitions setting. It follows the account through accountChanged and
// signInCompleted, and saves the player session when the application quits.
class MusicStores : public QObject {
    Q_OBJECT
public:
    MusicStores(ApiClient& api, Preferences& preferences, ServiceAccess::TokenSource token,
                QObject* parent = nullptr);
    ~MusicStores() override;

    ServiceAccess& access() { return access_; }
    LibraryService& library() { return library_; }
    CatalogueService& catalogueService() { return catalogueService_; }
    YtMusicService& ytmusic() { return ytmusic_; }
    WaveSettingsStore& waveSettings() { return waveSettings_; }
    LikesStore& likes() { return likes_; }
    CatalogueStore& catalogue() { return catalogue_; }
    PlayerStore& player() { return player_; }
    LyricsParts& lyrics() { return lyrics_; }
    WaveParts& wave() { return wave_; }
    PlayerViewParts& views() { return views_; }
    TransitionsStore& transitions() { return transitions_; }
    PlaybackOutput& output() { return output_; }

    void accountChanged(const AccountSnapshot& now, const AccountSnapshot& prev);
    void signInCompleted();

private:
    ServiceAccess access_;
    LibraryService library_;
    CatalogueService catalogueService_;
    YtMusicService ytmusic_;
    WaveSettingsStore waveSettings_;
    LikesStore likes_;
    CatalogueStore catalogue_;
    PlayerStore player_;
    TransitionsStore transitions_;
    PlaybackOutput output_;
    TrackListParts trackLists_; // the `TrackActions` of the track rows
    CatalogueAccountWiring catalogueWiring_;
    PlayerAccountWiring playerWiring_;
    LyricsParts lyrics_;    // subscribes to the player, so it is destroyed first
    WaveParts wave_;        // wired to the player, the catalogue and the wave settings
    PlayerViewParts views_; // reads the player, the lyrics and the likes
    QueueObject queue_;     // the `Queue` singleton: the player's rows and the wave's status
};

} // namespace zefo
