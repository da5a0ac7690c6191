/*
 * Closes the full-screen player on any player change that leaves no current track.
 */
#include "NowPlayingStore.h"

#include "player/PlayerStore.h"

namespace zefo {

NowPlayingStore::NowPlayingStore(PlayerStore& player)
    : playerWatch_(player.subscribe([this](const PlayerState& now, const PlayerState&) {
        if (!now.track)
            closeNowPlaying();
    })) {}

} // namespace zefo
