/*
 * Translates player state into the now-playing value of the window title, for the present state
 * and for later ones.
 */
#include "WindowTitleFollow.h"

#include "player/PlayerStore.h"
#include "shell/WindowTitle.h"
#include "shell/WindowTitleKeeper.h"

namespace zefo {

NowPlaying nowPlayingOf(const PlayerState& state) {
    if (!state.track)
        return {};
    return {state.isPlaying, state.track->title, state.track->artist};
}

Subscription followPlayerInTitle(PlayerStore& player, WindowTitleKeeper& title) {
    title.setNowPlaying(nowPlayingOf(player.state()));
    // The callback holds `title` by reference, so the keeper must outlive the subscription.
    return player.subscribe([&title](const PlayerState& now, const PlayerState&) {
        title.setNowPlaying(nowPlayingOf(now));
    });
}

} // namespace zefo
