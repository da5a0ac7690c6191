#pragma once

#include "commands/DiscordPresence.h"

#include <atomic>

namespace zefo::host {

// The host's own state, created before the window and living as long as the process.
struct HostState {
    std::atomic<bool> closeToTray{true};
    // The Discord connection slot, empty until the first set fills it.
    DiscordPresence discordPresence;
};

} // namespace zefo::host
