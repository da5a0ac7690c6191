#include "DiscordCommands.h"

#include "Arguments.h"
#include "host/HostBridge.h"
#include "host/HostState.h"

namespace zefo::host {

void registerDiscordCommands(HostBridge& bridge, DiscordPresence& presence) {
    bridge.registerCommand(QStringLiteral("discord_presence_set"),
                           [&presence](const QJsonObject& args) {
                               const QString command = QStringLiteral("discord_presence_set");
                               requireString(args, QStringLiteral("appId"), command);
                               requireObject(args, QStringLiteral("track"), command);
                               const std::lock_guard guard(presence.lock);
                               // No connection to Discord yet: nothing to show it on.
                               return HostReply::success();
                           });
    bridge.registerCommand(QStringLiteral("discord_presence_clear"),
                           [&presence](const QJsonObject&) {
                               const std::lock_guard guard(presence.lock);
                               return HostReply::success();
                           });
}

} // namespace zefo::host
