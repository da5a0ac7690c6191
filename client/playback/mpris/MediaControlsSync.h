#pragma once

#include "MediaControls.h"
#include "store/Subscription.h"

#include <functional>
#include <optional>

namespace zefo {

class PlayerStore;
struct PlayerState;
struct Track;

// What the now-playing display shows for `track`: its title, artist and album (empty when
// none) and its cover as the one 512×512 image, when it has one.
std::optional<MediaMetadata> mediaMetadataOf(const std::optional<Track>& track);
// The position shown beside it: only for a known duration, the position clamped to it.
std::optional<PositionState> positionStateOf(const PlayerState& state);

// Keeps the system's media controls in step with the player for as long as it lives: the
// metadata whenever the track changes, the playback and position state whenever playing,
// position or track change; and routes the system's actions to the player. A seek action
// without an offset moves 10 seconds.
class MediaControlsSync {
public:
    static constexpr double kDefaultSeekSeconds = 10;

    MediaControlsSync(PlayerStore& player, MediaControls& controls);
    ~MediaControlsSync();
    MediaControlsSync(const MediaControlsSync&) = delete;
    MediaControlsSync& operator=(const MediaControlsSync&) = delete;

private:
    void show(const PlayerState& now, const PlayerState* prev);

    PlayerStore& player_;
    MediaControls& controls_;
    Subscription watch_;
};

} // namespace zefo
