#pragma once

#include "store/Store.h"

namespace zefo {

struct WaveStatus {
    bool loading = false; // an extension request is in flight
    bool operator==(const WaveStatus&) const = default;
};

// What the views show of the wave's own work.
class WaveStatusStore : public Store<WaveStatus> {};

} // namespace zefo
