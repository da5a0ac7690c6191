#pragma once

#include <functional>

namespace zefo {

class PlayerStore;
class WindowTitleKeeper;
struct NowPlaying;
struct PlayerState;

// What the window title needs of the player: whether it plays, and the track's title and
// artist text.
NowPlaying nowPlayingOf(const PlayerState& state);

// Keeps the window title in step with the player's track and playing state, starting with
// the state now. Returns the operation that stops following.
std::function<void()> followPlayerInTitle(PlayerStore& player, WindowTitleKeeper& title);

} // namespace zefo
