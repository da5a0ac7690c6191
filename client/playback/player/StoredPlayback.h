#pragma once

#include "player/PlayerState.h"

#include <QString>
#include <optional>

namespace zefo {

// The playback state kept in `zefo.player.session` between runs: the queue, its order and
// the position, restored (paused) at the next start.
struct StoredPlayback {
    QList<Track> queue;
    std::optional<QString> context;
    QList<int> order;
    int cursor = 0;
    double positionSeconds = 0;
    bool isShuffled = false;
    RepeatMode::Value repeatMode = RepeatMode::Off;
};

// Queues longer than this are stored in the compact form: only the current track.
inline constexpr int kFullStoredQueueLimit = 200;

// The text to store for a state with a current track: the full form up to 200 queue
// entries, the compact form above.
QString storedPlaybackText(const PlayerState& state);

// The stored playback, when the text is JSON whose `queue` is an array and whose
// queue[order[cursor]] is a track. Inconsistent parts are mended: queue entries that are
// not tracks are dropped, order entries that point nowhere or repeat are dropped, and the
// cursor follows the current track. Members of the wrong type read as their defaults.
std::optional<StoredPlayback> parseStoredPlayback(const std::optional<QString>& text);

} // namespace zefo
