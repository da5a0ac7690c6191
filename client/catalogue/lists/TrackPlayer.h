#pragma once

#include "records/Track.h"
#include "store/Subscription.h"

#include <functional>

namespace zefo {

// What the catalogue's track lists need of the player: its current track and whether it
// plays, and the queue actions. The playback side provides it over the player store.
class TrackPlayer {
public:
    virtual ~TrackPlayer() = default;

    virtual QString currentTrackId() const = 0;
    virtual bool isPlaying() const = 0;
    // Called after every change of the current track or of the playing flag.
    virtual Subscription subscribe(std::function<void()> changed) = 0;

    virtual void playQueue(const QList<Track>& tracks, int start) = 0;
    virtual void togglePlay() = 0;
    virtual void playNext(const Track& track) = 0;
    virtual void addToQueue(const Track& track) = 0;
};

} // namespace zefo
