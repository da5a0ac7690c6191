/*
 * Links the player and the system's media controls in both directions. The constructor hands over
 * actions that call the player, shows the present state once, and then subscribes so that later
 * changes go through show(). Metadata is sent only on a track change, while playing and position
 * go out together.
 */
#include "MediaControlsSync.h"

#include "player/PlayerStore.h"

#include <algorithm>

namespace zefo {

std::optional<MediaMetadata> mediaMetadataOf(const std::optional<Track>& track) {
    if (!track)
        return std::nullopt;
    MediaMetadata shown{track->id, track->title, track->artist, track->album.value_or(QString()),
                        std::nullopt};
    if (track->coverUrl && !track->coverUrl->isEmpty())
        shown.artworkUrl = *track->coverUrl;
    return shown;
}

std::optional<PositionState> positionStateOf(const PlayerState& state) {
    // Written as a negated comparison so that a NaN duration is refused as well.
    if (!state.track || !(state.track->durationSeconds > 0))
        return std::nullopt;
    const double duration = state.track->durationSeconds;
    // A position of 185 in a track of 180 seconds is shown as 180.
    return PositionState{duration, std::min(state.positionSeconds, duration), 1};
}

MediaControlsSync::MediaControlsSync(PlayerStore& player, MediaControls& controls)
    : player_(player)
    , controls_(controls) {
    MediaActions actions;
    // Play and pause both toggle, so whoever calls them must check the playing state first, as
    // MprisPlayerAdaptor does.
    actions.play = [this] { player_.togglePlay(); };
    actions.pause = [this] { player_.togglePlay(); };
    actions.previousTrack = [this] { player_.previousTrack(); };
    actions.nextTrack = [this] { player_.nextTrack(); };
    actions.seekBackward = [this](std::optional<double> offset) {
        // Offsets are positive in both directions: from position 30 without an offset, this seeks
        // to 20.
        player_.seekTo(player_.state().positionSeconds - offset.value_or(kDefaultSeekSeconds));
    };
    actions.seekForward = [this](std::optional<double> offset) {
        player_.seekTo(player_.state().positionSeconds + offset.value_or(kDefaultSeekSeconds));
    };
    actions.seekTo = [this](double seconds) { player_.seekTo(seconds); };
    controls_.setActions(std::move(actions));
    // A null previous state counts as a track change, so everything is sent.
    show(player_.state(), nullptr);
    watch_ = player_.subscribe(
        [this](const PlayerState& now, const PlayerState& prev) { show(now, &prev); });
}

MediaControlsSync::~MediaControlsSync() {
    // The actions capture this object, so they are replaced with empty ones before it goes; the
    // controls are only referenced here and may live longer.
    controls_.setActions({});
}

void MediaControlsSync::show(const PlayerState& now, const PlayerState* prev) {
    const bool trackChanged = !prev || prev->track != now.track;
    if (trackChanged)
        controls_.setMetadata(mediaMetadataOf(now.track));
    // prev is not null once the first test fails, since a null prev makes trackChanged true.
    if (trackChanged || prev->isPlaying != now.isPlaying ||
        prev->positionSeconds != now.positionSeconds) {
        controls_.setPlaying(now.isPlaying);
        controls_.setPositionState(positionStateOf(now));
    }
}

} // namespace zefo
