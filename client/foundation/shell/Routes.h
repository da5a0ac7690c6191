#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zefo {

// The screens that the route table places.
namespace RouteScreen {
Q_NAMESPACE
QML_ELEMENT
enum Value {
    Overview,
    Search,
    Library,
    Settings,
    Profile,
    Artist,
    Album,
    Playlist,
    Admin,
    Login,
    AppLogin,
};
Q_ENUM_NS(Value)
} // namespace RouteScreen

// Any path outside the table shows the wave page, as /overview does.
RouteScreen::Value screenForPath(const QString& path);
// The catalog key of a page's title for the paths that have one, else empty.
QString pageTitleKey(const QString& path);

} // namespace zefo
