/*
 * Picks the program's own links out of command lines and hands them to the client over the bridge,
 * the first launch's when a command asks and later ones' as an event.
 */
#include "DeepLinks.h"

#include "HostBridge.h"
#include "HostConfig.h"

#include <QJsonArray>
#include <QUrl>

namespace zefo::host {

DeepLinks::DeepLinks(HostBridge& bridge, const QStringList& firstLaunchArguments)
    : bridge_(bridge)
    , initial_(linksIn(firstLaunchArguments)) {
    // The handler captures this object, which must therefore outlive any call of the command.
    bridge_.registerCommand(QStringLiteral("current_deep_links"), [this](const QJsonObject&) {
        if (initial_.isEmpty())
            return HostReply::success(QJsonValue::Null);
        return HostReply::success(QJsonArray::fromStringList(initial_));
    });
}

QStringList DeepLinks::linksIn(const QStringList& arguments) {
    QStringList links;
    for (const QString& argument : arguments) {
        const QUrl url(argument, QUrl::StrictMode);
        // The scheme's case is ignored, but the argument is kept as typed.
        if (url.isValid() && url.scheme().compare(HostConfig::scheme, Qt::CaseInsensitive) == 0)
            links << argument;
    }
    return links;
}

void DeepLinks::deliver(const QStringList& arguments) {
    const QStringList links = linksIn(arguments);
    if (!links.isEmpty())
        bridge_.emitEvent(kDeepLinkEvent, QJsonArray::fromStringList(links));
}

} // namespace zefo::host
