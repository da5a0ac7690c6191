/*
 * Looks up an address path in two fixed tables, one giving the screen to show and the other the
 * catalog key of the page title. Both lookups pass the path through normalisePath() first, so
 * spellings that it unifies share one entry. The tables are independent: /artist and /login have a
 * screen but no title key.
 */
#include "Routes.h"

#include "Location.h"

#include <QHash>

namespace zefo {

RouteScreen::Value screenForPath(const QString& path) {
    // Built on the first call and shared by later ones; the language makes that first construction
    // thread-safe.
    static const QHash<QString, RouteScreen::Value> table{
        {QStringLiteral("/overview"), RouteScreen::Overview},
        {QStringLiteral("/search"), RouteScreen::Search},
        {QStringLiteral("/library"), RouteScreen::Library},
        {QStringLiteral("/settings"), RouteScreen::Settings},
        {QStringLiteral("/profile"), RouteScreen::Profile},
        {QStringLiteral("/artist"), RouteScreen::Artist},
        {QStringLiteral("/album"), RouteScreen::Album},
        {QStringLiteral("/playlist"), RouteScreen::Playlist},
        {QStringLiteral("/admin"), RouteScreen::Admin},
        {QStringLiteral("/login"), RouteScreen::Login},
        {QStringLiteral("/app-login"), RouteScreen::AppLogin},
    };
    return table.value(normalisePath(path), RouteScreen::Overview);
}

QString pageTitleKey(const QString& path) {
    static const QHash<QString, QString> titles{
        {QStringLiteral("/overview"), QStringLiteral("pages.overview.title")},
        {QStringLiteral("/library"), QStringLiteral("pages.library.title")},
        {QStringLiteral("/settings"), QStringLiteral("pages.settings.title")},
        {QStringLiteral("/search"), QStringLiteral("pages.search.title")},
        {QStringLiteral("/profile"), QStringLiteral("pages.profile.title")},
        {QStringLiteral("/admin"), QStringLiteral("pages.admin.title")},
    };
    // A path without an entry gives an empty string, which windowTitle() takes as "show the
    // product name alone".
    return titles.value(normalisePath(path));
}

} // namespace zefo
