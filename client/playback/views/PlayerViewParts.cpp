/*
 * Builds the player views' stores, publishes the two QML objects and watches the player, closing
 * the full-screen view once no track is current.
 */
#include "PlayerViewParts.h"

#include "player/PlayerStore.h"

namespace zefo {

PlayerViewParts::PlayerViewParts(Preferences& preferences, PlayerStore& player, LyricsStore& lyrics,
                                 LikesStore* likes, const ServiceAccess* access)
    : style_(preferences)
    , player_(player, likes, access)
    , views_(style_, nowPlaying_, lyrics) {
    QmlSingleton<PlayerObject>::set(&player_);
    QmlSingleton<PlayerViewsObject>::set(&views_);
    stopPlayer_ = player.subscribe([this](const PlayerState& now, const PlayerState&) {
        if (!now.track && nowPlaying_.state().isNowPlayingOpen)
            nowPlaying_.closeNowPlaying();
    });
}

PlayerViewParts::~PlayerViewParts() {
    // Ends the subscription before the members its callback uses are destroyed.
    stopPlayer_();
}

} // namespace zefo
