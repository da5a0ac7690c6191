#pragma once

#include "player/PlayerState.h"

#include <QString>
#include <optional>

namespace zefo {

// The player session kept in `zefo.player.session`.
struct StoredSession {
    QList<Track> queue;
    std::optional<QString> context;
    QList<int> order;
    int cursor = 0;
    double positionSeconds = 0;
    bool isShuffled = false;
    RepeatMode::Value repeatMode = RepeatMode::Off;
};

// Queues longer than this are stored in the compact form: only the current track.
inline constexpr int kFullSessionLimit = 200;

// The text to store for a state with a current track: the full form up to 200 queue
// entries, the compact form above.
QString sessionText(const PlayerState& state);

// The stored session, when the text is JSON whose `queue` is an array and whose
// queue[order[cursor]] is a track. Inconsistent parts are mended: queue entries that are
// not tracks are dropped, order entries that point nowhere or repeat are dropped, and the
// cursor follows the current track. Members of the wrong type read as their defaults.
std::optional<StoredSession> parseSession(const std::optional<QString>& text);

} // namespace zefo
