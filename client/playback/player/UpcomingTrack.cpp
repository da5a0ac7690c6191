/*
 * Works out, from the state alone, which entry a natural end leads to: with three entries and the
 * cursor at 2, repeat "all" gives position 0.
 */
#include "UpcomingTrack.h"

namespace zefo {

std::optional<UpcomingTrack> upcomingTrack(const PlayerState& state) {
    if (state.repeatMode == RepeatMode::One || state.order.isEmpty())
        return std::nullopt;
    int position = state.cursor + 1;
    if (position >= state.order.size()) {
        if (state.repeatMode != RepeatMode::All)
            return std::nullopt;
        position = 0;
    }
    const Track* entry = state.entryAt(position);
    if (!entry)
        return std::nullopt;
    return UpcomingTrack{position, *entry};
}

} // namespace zefo
