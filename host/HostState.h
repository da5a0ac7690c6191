#pragma once

#include <atomic>
#include <mutex>

namespace zefo::host {

// The Discord connection slot. Empty until the presence bridge fills it; its lock is held
// across one command's pipe input and output.
struct DiscordPresence {
    std::mutex lock;
};

// The host's own state, created before the window and living as long as the process.
struct HostState {
    std::atomic<bool> closeToTray{true};
    DiscordPresence discordPresence;
};

} // namespace zefo::host
