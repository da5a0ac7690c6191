/*
 * Builds the endpoint list as a product of index, base directory and packaging folder, with the
 * index varying slowest.
 */
#include "../DiscordIpcEndpoints.h"

#include <QDir>

namespace zefo::host {

QStringList discordIpcEndpoints() {
    QStringList bases;
    for (const char* variable : {"XDG_RUNTIME_DIR", "TMPDIR", "TMP", "TEMP"}) {
        const QString dir = qEnvironmentVariable(variable);
        if (!dir.isEmpty())
            bases << QDir::cleanPath(dir);
    }
    bases << QStringLiteral("/tmp");
    // Keeps the first occurrence: with only TMPDIR=/tmp/ set, the cleaned path merges with the
    // fixed /tmp, leaving one base and 30 endpoints.
    bases.removeDuplicates();

    static const QStringList kPackagings{QString(), QStringLiteral("/app/com.discordapp.Discord"),
                                         QStringLiteral("/snap.discord")};
    QStringList endpoints;
    for (int index = 0; index <= 9; ++index)
        for (const QString& base : std::as_const(bases))
            for (const QString& packaging : kPackagings)
                endpoints << base + packaging + QStringLiteral("/discord-ipc-") +
                                 QString::number(index);
    return endpoints;
}

} // namespace zefo::host
