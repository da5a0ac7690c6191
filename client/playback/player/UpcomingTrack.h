#pragma once

#include "PlayerState.h"

#include <optional>

namespace zefo {

// The entry that follows the current one at a natural end, as far as the queue already
// holds it.
struct UpcomingTrack {
    int position = 0; // in `order`
    Track track;
};

// None with repeat "one" or an empty order; past the end of the order, position 0 with repeat
// "all", else none; none when the entry is missing. The wave's continuation is not asked.
std::optional<UpcomingTrack> upcomingTrack(const PlayerState& state);

} // namespace zefo
