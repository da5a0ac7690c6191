#pragma once

namespace zefo::host {

class HostBridge;
class DiscordPresence;

// discord_presence_set and discord_presence_clear. Discord being absent is never a failure.
void registerDiscordCommands(HostBridge& bridge, DiscordPresence& presence);

} // namespace zefo::host
