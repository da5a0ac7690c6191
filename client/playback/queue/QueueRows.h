#pragma once

#include "records/Track.h"

#include <QList>

namespace zefo {

struct PlayerState;

// One row of the queue panel: an entry of the play order and what it shows.
struct QueueRow {
    int position = 0; // in the player's order
    Track track;
    bool current = false;
    bool movable = false; // upcoming: after the cursor

    // Rows are the same row while track id and order position agree.
    bool sameKey(const QueueRow& other) const {
        return position == other.position && track.id == other.track.id;
    }
    bool operator==(const QueueRow&) const = default;
};

// The rows the panel shows: the order from the cursor to its end, then, with repeat "all",
// the entries before the cursor (they play after the wrap). Entries whose queue index is
// missing are left out.
QList<QueueRow> queueRows(const PlayerState& state);

} // namespace zefo
