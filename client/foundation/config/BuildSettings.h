#pragma once

#include <QString>

namespace zefo {

// Values fixed when the program is built (CMake cache variables). Each one can be
// overridden by an environment variable for development and tests; no screen changes them.
struct BuildSettings {
    QString version;         // ZEFO_VERSION is not overridable
    QString serviceOrigin;   // ZEFO_SERVICE_ORIGIN, no trailing slash
    QString siteOrigin;      // ZEFO_SITE_ORIGIN, trailing slashes removed
    QString updateFeed;      // ZEFO_UPDATE_FEED
    QString updatePublicKey; // ZEFO_UPDATE_PUBKEY
    QString discordAppId;    // ZEFO_DISCORD_APP_ID
    QString telegramChannel; // ZEFO_TELEGRAM_CHANNEL
    QString telegramWebUrl;  // ZEFO_TELEGRAM_WEB_URL

    // tg://resolve?domain=<channel>: the one Telegram link the host may open.
    QString telegramAppLink() const;

    static const BuildSettings& current();
    // Reads the compiled-in values and applies the environment overrides.
    static BuildSettings fromEnvironment();
};

} // namespace zefo
