#include "../DiscordIpcEndpoints.h"

namespace zefo::host {

QStringList discordIpcEndpoints() {
    // QLocalSocket opens a bare name as the pipe \\.\pipe\<name>.
    QStringList endpoints;
    for (int index = 0; index <= 9; ++index)
        endpoints << QStringLiteral("discord-ipc-") + QString::number(index);
    return endpoints;
}

} // namespace zefo::host
