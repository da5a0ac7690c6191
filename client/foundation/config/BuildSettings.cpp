/*
 * Builds one shared, read-only set of settings, in which environment variables override values
 * compiled in. The first call to current() reads the environment; later calls return the same
 * object.
 */
#include "BuildSettings.h"

#include <QProcessEnvironment>

namespace zefo {

namespace {

// A variable that is set but empty still wins over the built-in value, so an empty string can
// clear a default.
QString setting(const QProcessEnvironment& env, const char* name, const char* builtIn) {
    const QString key = QString::fromLatin1(name);
    return env.contains(key) ? env.value(key) : QString::fromUtf8(builtIn);
}

QString withoutTrailingSlashes(QString value) {
    while (value.endsWith(u'/'))
        value.chop(1);
    return value;
}

} // namespace

QString BuildSettings::telegramAppLink() const {
    return QStringLiteral("tg://resolve?domain=") + telegramChannel;
}

const BuildSettings& BuildSettings::current() {
    static const BuildSettings settings = fromEnvironment();
    return settings;
}

BuildSettings BuildSettings::fromEnvironment() {
    const auto env = QProcessEnvironment::systemEnvironment();
    BuildSettings s;
    s.version = QStringLiteral(ZEFO_VERSION);
    s.serviceOrigin =
        withoutTrailingSlashes(setting(env, "ZEFO_SERVICE_ORIGIN", ZEFO_DEFAULT_SERVICE_ORIGIN));
    s.siteOrigin =
        withoutTrailingSlashes(setting(env, "ZEFO_SITE_ORIGIN", ZEFO_DEFAULT_SITE_ORIGIN));
    s.updateFeed = setting(env, "ZEFO_UPDATE_FEED", ZEFO_DEFAULT_UPDATE_FEED);
    // Needs serviceOrigin already set and stripped of trailing slashes: an origin given as
    // "host//" becomes "host", and the feed "host/updates/latest.json" has a single slash at the
    // join.
    if (s.updateFeed.isEmpty())
        s.updateFeed = s.serviceOrigin + QStringLiteral("/updates/latest.json");
    s.updatePublicKey = setting(env, "ZEFO_UPDATE_PUBKEY", ZEFO_DEFAULT_UPDATE_PUBKEY);
    s.discordAppId = setting(env, "ZEFO_DISCORD_APP_ID", ZEFO_DEFAULT_DISCORD_APP_ID);
    s.telegramChannel = setting(env, "ZEFO_TELEGRAM_CHANNEL", ZEFO_DEFAULT_TELEGRAM_CHANNEL);
    s.telegramWebUrl = setting(env, "ZEFO_TELEGRAM_WEB_URL", ZEFO_DEFAULT_TELEGRAM_WEB_URL);
    return s;
}

} // namespace zefo
