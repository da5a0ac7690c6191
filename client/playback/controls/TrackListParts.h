#pragma once

#include "PlayerTrackPlayer.h"
#include "lists/TrackActions.h"

namespace zefo {

class LikesStore;

// The catalogue's track lists wired to the player and the likes: the player as they see it
// and their QML face, which becomes the `TrackActions` singleton.
class TrackListParts {
public:
    TrackListParts(PlayerStore& player, LikesStore* likes);
    ~TrackListParts();

    TrackActions& actions() { return actions_; }

private:
    PlayerTrackPlayer player_;
    TrackActions actions_;
};

} // namespace zefo
