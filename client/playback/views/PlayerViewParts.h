#pragma once

#include "NowPlayingStore.h"
#include "PlayerObject.h"
#include "PlayerStyleStore.h"
#include "PlayerViewsObject.h"

namespace zefo {

class LyricsStore;

// The player views' side of the music stores: the style and full-screen stores and the QML
// faces `Player` and `PlayerViews`. The full-screen player closes when nothing is current.
class PlayerViewParts {
public:
    PlayerViewParts(Preferences& preferences, PlayerStore& player, LyricsStore& lyrics,
                    LikesStore* likes, const ServiceAccess* access);
    ~PlayerViewParts();

    PlayerStyleStore& style() { return style_; }
    NowPlayingStore& nowPlaying() { return nowPlaying_; }
    PlayerObject& player() { return player_; }
    PlayerViewsObject& views() { return views_; }

private:
    PlayerStyleStore style_;
    NowPlayingStore nowPlaying_;
    PlayerObject player_;
    PlayerViewsObject views_;
    std::function<void()> stopPlayer_;
};

} // namespace zefo
