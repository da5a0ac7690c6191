#pragma once

#include "records/Track.h"

namespace zefo {

class TrackPlayer;

// A list handed to the player: the playable tracks in their short player copies and where
// to start among them.
struct QueueHandOff {
    QList<Track> tracks;
    int start = 0;
    bool operator==(const QueueHandOff&) const = default;
};

// Keeps the tracks with a stream, in order, and starts at the track that stood at `start`
// in `list`; at 0 when that one has no stream or there is none.
QueueHandOff queueHandOff(const QList<Track>& list, int start = 0);

// The hand-off used by track lists, page headers and cards.
void playTrackList(TrackPlayer& player, const QList<Track>& list, int start = 0);

} // namespace zefo
