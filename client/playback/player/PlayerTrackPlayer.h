/*
 * Declares the adapter through which code that knows only the `TrackPlayer` interface reaches the
 * player store.
 */
#pragma once

#include "lists/TrackPlayer.h"

namespace zefo {

class PlayerStore;

// The player store as the catalogue's track lists see it.
class PlayerTrackPlayer : public TrackPlayer {
public:
    explicit PlayerTrackPlayer(PlayerStore& player)
        : player_(player) {}

    QString currentTrackId() const override;
    bool isPlaying() const override;
    Subscription subscribe(std::function<void()> changed) override;
    void playQueue(const QList<Track>& tracks, int start) override;
    void togglePlay() override;
    void playNext(const Track& track) override;
    void addToQueue(const Track& track) override;

private:
    // Held by reference and not owned, so the store must outlive this adapter.
    PlayerStore& player_;
};

} // namespace zefo
