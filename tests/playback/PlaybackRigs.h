#pragma once

// The playback side's pieces wired over a player as the client wires them, each handing QML
// its singleton, for tests and previews that run without the whole client.

#include "lists/TrackActions.h"
#include "lyrics/LyricsObject.h"
#include "lyrics/LyricsStore.h"
#include "lyrics/CurrentTrackLyrics.h"
#include "nowplaying/NowPlayingStore.h"
#include "nowplaying/PlayerObject.h"
#include "nowplaying/PlayerStyleStore.h"
#include "nowplaying/PlayerViewsObject.h"
#include "player/PlayerTrackPlayer.h"
#include "qmlsupport/QmlSingleton.h"
#include "wave/WaveObject.h"
#include "wave/WaveRadio.h"
#include "wave/WaveStatusStore.h"

namespace zefo {

// The track rows' actions (`TrackActions`).
class TrackListRig {
public:
    TrackListRig(PlayerStore& player, LikesStore* likes)
        : player_(player)
        , actions_(player_, likes) {
        QmlSingleton<TrackActions>::set(&actions_);
    }
    TrackActions& actions() { return actions_; }
    TrackPlayer& player() { return player_; }

private:
    PlayerTrackPlayer player_;
    TrackActions actions_;
};

// The lyrics following the player (`Lyrics`).
class LyricsRig {
public:
    LyricsRig(const ServiceAccess& access, PlayerStore& player)
        : store_(access)
        , follow_(store_, player, access)
        , view_(store_, player) {
        QmlSingleton<LyricsObject>::set(&view_);
    }
    LyricsStore& store() { return store_; }
    LyricsObject& view() { return view_; }
    void accountChanged(const AccountSnapshot& now, const AccountSnapshot& prev) {
        follow_.accountChanged(now, prev);
    }

private:
    LyricsStore store_;
    CurrentTrackLyrics follow_;
    LyricsObject view_;
};

// The wave radio with its status (`Wave`).
class WaveRig {
public:
    WaveRig(const ServiceAccess& access, PlayerStore& player, WaveSettingsStore& settings,
            CatalogueStore& catalogue)
        : radio_(access, player, settings, catalogue, status_)
        , view_(radio_, status_, player, catalogue, settings) {
        QmlSingleton<WaveObject>::set(&view_);
    }
    WaveStatusStore& status() { return status_; }
    WaveRadio& radio() { return radio_; }
    WaveObject& view() { return view_; }

private:
    WaveStatusStore status_;
    WaveRadio radio_;
    WaveObject view_;
};

// The player views (`Player`, `PlayerViews`).
class PlayerViewsRig {
public:
    PlayerViewsRig(Preferences& preferences, PlayerStore& player, LyricsStore& lyrics,
                   LikesStore* likes, const ServiceAccess* access)
        : style_(preferences)
        , nowPlaying_(player)
        , player_(player, likes, access)
        , views_(style_, nowPlaying_, lyrics) {
        QmlSingleton<PlayerObject>::set(&player_);
        QmlSingleton<PlayerViewsObject>::set(&views_);
    }
    PlayerObject& player() { return player_; }
    PlayerViewsObject& views() { return views_; }

private:
    PlayerStyleStore style_;
    NowPlayingStore nowPlaying_;
    PlayerObject player_;
    PlayerViewsObject views_;
};

} // namespace zefo
