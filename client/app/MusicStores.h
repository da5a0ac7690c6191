#pragma once

#include "account/AccountSnapshot.h"
#include "account/CatalogueAccountWiring.h"
#include "audio/PlaybackOutput.h"
#include "audio/TransitionsObject.h"
#include "audio/TransitionsStore.h"
#include "lists/TrackActions.h"
#include "lyrics/CurrentTrackLyrics.h"
#include "lyrics/LyricsObject.h"
#include "lyrics/LyricsStore.h"
#include "nowplaying/NowPlayingStore.h"
#include "nowplaying/PlayerObject.h"
#include "nowplaying/PlayerStyleStore.h"
#include "nowplaying/PlayerViewsObject.h"
#include "player/PlayerAccountWiring.h"
#include "player/PlayerStore.h"
#include "player/PlayerTrackPlayer.h"
#include "queue/QueueObject.h"
#include "search/SearchObject.h"
#include "services/CatalogueService.h"
#include "services/LibraryService.h"
#include "services/ServiceAccess.h"
#include "services/YtMusicService.h"
#include "session/CrossDevice.h"
#include "stores/CatalogueStore.h"
#include "stores/LikesStore.h"
#include "stores/WaveSettingsStore.h"
#include "wave/WaveObject.h"
#include "wave/WaveRadio.h"
#include "wave/WaveStatusStore.h"

#include <QObject>

namespace zefo {

class ApiClient;
class Preferences;

// The music half of the client, created once at start: the catalogue, YouTube Music and
// library services, the likes, catalogue and wave settings stores, the player (restored
// from its stored session) with its audio output on the default sound device, the
// transitions setting, the lyrics, the wave radio, and the QML faces of all of them. It
// follows the account through accountChanged and signInCompleted, and saves the player
// session when the application quits. Members are built in the order they depend on each
// other and torn down the other way round.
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
    TransitionsStore& transitions() { return transitions_; }
    PlaybackOutput& output() { return output_; }
    LyricsStore& lyrics() { return lyrics_; }
    WaveStatusStore& waveStatus() { return waveStatus_; }
    WaveRadio& waveRadio() { return waveRadio_; }
    PlayerStyleStore& playerStyle() { return playerStyle_; }
    NowPlayingStore& nowPlaying() { return nowPlaying_; }
    TrackPlayer& trackPlayer() { return trackPlayer_; }
    CrossDevice& crossDevice() { return crossDevice_; }

    // The QML faces.
    TrackActions& trackActions() { return trackActions_; }
    LyricsObject& lyricsView() { return lyricsView_; }
    WaveObject& waveView() { return waveView_; }
    PlayerObject& playerView() { return playerView_; }
    PlayerViewsObject& playerViews() { return playerViews_; }
    TransitionsObject& transitionsView() { return transitionsView_; }
    QueueObject& queueView() { return queueView_; }
    SearchObject& searchView() { return searchView_; }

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
    CatalogueAccountWiring catalogueWiring_;
    PlayerAccountWiring playerWiring_;
    // The track rows see the player through this.
    PlayerTrackPlayer trackPlayer_;
    TrackActions trackActions_;
    LyricsStore lyrics_;
    CurrentTrackLyrics currentLyrics_;
    LyricsObject lyricsView_;
    WaveStatusStore waveStatus_;
    WaveRadio waveRadio_; // wired to the player and the wave settings for the client's life
    WaveObject waveView_;
    PlayerStyleStore playerStyle_;
    NowPlayingStore nowPlaying_;
    PlayerObject playerView_;
    PlayerViewsObject playerViews_;
    TransitionsObject transitionsView_;
    QueueObject queueView_; // the player's rows and the wave's status
    SearchObject searchView_;
    // The session kept with the service and the player connection, after the player.
    CrossDevice crossDevice_;
};

} // namespace zefo
