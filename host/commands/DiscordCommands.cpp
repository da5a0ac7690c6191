/*
 * Connects the two presence commands to DiscordPresence. The handlers only read arguments and hand
 * over the wanted state, so success means that the request was accepted, not that Discord shows
 * it. They keep a reference to `presence`, which must live as long as the bridge can call them.
 */
#include "DiscordCommands.h"

#include "Arguments.h"
#include "DiscordPresence.h"
#include "host/HostBridge.h"

namespace zefo::host {

void registerDiscordCommands(HostBridge& bridge, DiscordPresence& presence) {
    // Both answer at once: the pipe work runs on the bridge's own thread.
    bridge.registerCommand(
        QStringLiteral("discord_presence_set"), [&presence](const QJsonObject& args) {
            const QString command = QStringLiteral("discord_presence_set");
            const QString appId = requireString(args, QStringLiteral("appId"), command);
            const PresenceTrack track =
                readPresenceTrack(requireObject(args, QStringLiteral("track"), command), command);
            // readPresenceTrack throws on a malformed track, so such a call never replaces the
            // state already wanted.
            presence.set(appId, track);
            return HostReply::success();
        });
    bridge.registerCommand(QStringLiteral("discord_presence_clear"),
                           [&presence](const QJsonObject&) {
                               presence.clear();
                               return HostReply::success();
                           });
}

} // namespace zefo::host
