/*
 * Lays out the play order from the cursor on: with five entries, cursor 3 and repeat "all" the
 * positions run 3, 4, 0, 1, 2. A cursor outside the order gives no rows.
 */
#include "QueueRows.h"

#include "player/PlayerState.h"

namespace zefo {

QList<QueueRow> queueRows(const PlayerState& state) {
    QList<QueueRow> rows;
    const int count = int(state.order.size());
    if (state.cursor < 0 || state.cursor >= count)
        return rows;
    const auto add = [&](int position) {
        if (const Track* track = state.entryAt(position))
            rows.append({position, *track, position == state.cursor, position > state.cursor});
    };
    for (int p = state.cursor; p < count; ++p)
        add(p);
    if (state.repeatMode == RepeatMode::All)
        for (int p = 0; p < state.cursor; ++p)
            add(p);
    return rows;
}

} // namespace zefo
