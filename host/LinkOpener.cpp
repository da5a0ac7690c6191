/*
 * Decides which links may leave the program and answers open_url by handing an accepted one to the
 * desktop.
 */
#include "LinkOpener.h"

#include "HostBridge.h"
#include "commands/Arguments.h"
#include "platform/SchemeRegistration.h"

#include <QDesktopServices>
#include <QUrl>

namespace zefo::host {

bool isAllowedLink(const QString& url, const QString& telegramLink) {
    if (url == telegramLink)
        return true;
    for (const char* prefix : {"http://", "https://", "mailto:", "tel:"}) {
        if (url.startsWith(QLatin1String(prefix)))
            return true;
    }
    return false;
}

void registerLinkOpener(HostBridge& bridge, QString telegramLink) {
    bridge.registerCommand(QStringLiteral("open_url"), [telegramLink](const QJsonObject& args) {
        // A missing or non-text url throws ArgumentError, which HostBridge::invoke turns into the
        // failure reply.
        const QString url = requireString(args, QStringLiteral("url"), QStringLiteral("open_url"));
        // Checked on the raw text, before QUrl parses it.
        if (!isAllowedLink(url, telegramLink))
            return HostReply::failure(QStringLiteral("not allowed to open url: %1").arg(url));
        const QUrl link(url, QUrl::StrictMode);
        // The Telegram link needs the Telegram app; without it the client opens the web link.
        if (url == telegramLink && !hasSchemeHandler(link.scheme()))
            return HostReply::failure(QStringLiteral("no handler for url: %1").arg(url));
        if (!QDesktopServices::openUrl(link))
            return HostReply::failure(QStringLiteral("failed to open url: %1").arg(url));
        return HostReply::success();
    });
}

} // namespace zefo::host
