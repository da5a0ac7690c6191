# Build settings: where the program finds the service, the site and its feeds.
# Every value can be overridden at run time by the environment variable named
# beside it (for development and tests); see README.md.
set(ZEFO_SERVICE_ORIGIN "http://127.0.0.1:8787" CACHE STRING "Service API origin (ZEFO_SERVICE_ORIGIN)")
set(ZEFO_SITE_ORIGIN "http://127.0.0.1:8787" CACHE STRING "Web site origin (ZEFO_SITE_ORIGIN)")
set(ZEFO_UPDATE_FEED "" CACHE STRING "Update feed URL; empty = <service origin>/updates/latest.json (ZEFO_UPDATE_FEED)")
set(ZEFO_UPDATE_PUBKEY "" CACHE STRING "minisign public key of the update feed (ZEFO_UPDATE_PUBKEY)")
set(ZEFO_DISCORD_APP_ID "1390000000000000000" CACHE STRING "Discord application id (ZEFO_DISCORD_APP_ID)")
set(ZEFO_TELEGRAM_CHANNEL "zefo_music" CACHE STRING "Telegram channel name (ZEFO_TELEGRAM_CHANNEL)")
set(ZEFO_TELEGRAM_WEB_URL "https://t.me/zefo_music" CACHE STRING "Telegram channel web link (ZEFO_TELEGRAM_WEB_URL)")

set(ZEFO_BUILD_SETTING_DEFINITIONS
    ZEFO_VERSION="${PROJECT_VERSION}"
    ZEFO_DEFAULT_SERVICE_ORIGIN="${ZEFO_SERVICE_ORIGIN}"
    ZEFO_DEFAULT_SITE_ORIGIN="${ZEFO_SITE_ORIGIN}"
    ZEFO_DEFAULT_UPDATE_FEED="${ZEFO_UPDATE_FEED}"
    ZEFO_DEFAULT_UPDATE_PUBKEY="${ZEFO_UPDATE_PUBKEY}"
    ZEFO_DEFAULT_DISCORD_APP_ID="${ZEFO_DISCORD_APP_ID}"
    ZEFO_DEFAULT_TELEGRAM_CHANNEL="${ZEFO_TELEGRAM_CHANNEL}"
    ZEFO_DEFAULT_TELEGRAM_WEB_URL="${ZEFO_TELEGRAM_WEB_URL}"
)
