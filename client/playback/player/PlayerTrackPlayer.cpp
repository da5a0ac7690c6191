/*
 * Lets track lists query and drive the player without holding any playback state here: queries
 * read the store's state and commands are passed on to it. Subscriptions are narrowed to a change
 * of current track or of playing.
 */
#include "PlayerTrackPlayer.h"

#include "player/PlayerStore.h"

namespace zefo {

QString PlayerTrackPlayer::currentTrackId() const {
    const auto& track = player_.state().track;
    return track ? track->id : QString();
}

bool PlayerTrackPlayer::isPlaying() const {
    return player_.state().isPlaying;
}

Subscription PlayerTrackPlayer::subscribe(std::function<void()> changed) {
    return player_.subscribe(
        [changed = std::move(changed)](const PlayerState& now, const PlayerState& prev) {
            const auto id = [](const PlayerState& s) { return s.track ? s.track->id : QString(); };
            // A missing track compares as an empty id, so clearing the track also notifies.
            if (now.isPlaying != prev.isPlaying || id(now) != id(prev))
                changed();
        });
}

void PlayerTrackPlayer::playQueue(const QList<Track>& tracks, int start) {
    player_.playQueue(tracks, start);
}

void PlayerTrackPlayer::togglePlay() {
    player_.togglePlay();
}

void PlayerTrackPlayer::playNext(const Track& track) {
    player_.playNext(track);
}

void PlayerTrackPlayer::addToQueue(const Track& track) {
    player_.addToQueue(track);
}

} // namespace zefo
