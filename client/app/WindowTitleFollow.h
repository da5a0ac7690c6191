#pragma once

#include "store/Subscription.h"

namespace zefo {

class PlayerStore;
class WindowTitleKeeper;
struct NowPlaying;
struct PlayerState;

// What the window title needs of the player: whether it plays, and the track's title and
// artist text.
NowPlaying nowPlayingOf(const PlayerState& state);

// Keeps the window title in step with the player's track and playing state, starting with
// the state now. Follows for as long as the returned subscription lives.
Subscription followPlayerInTitle(PlayerStore& player, WindowTitleKeeper& title);

} // namespace zefo
