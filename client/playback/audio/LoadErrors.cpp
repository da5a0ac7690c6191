#include "LoadErrors.h"

#include "player/PlayerState.h"

namespace zefo {

bool maySkipLoadError(const PlayerState& state, int streak) {
    const bool anotherFollows =
        state.cursor + 1 < state.order.size() || state.repeatMode != RepeatMode::Off;
    return state.queue.size() > 1 && anotherFollows && streak <= kMaxSkippedLoadErrors;
}

} // namespace zefo
