/*
 * Hands an address to the host or to Qt, and turns a refusal by either into an exception.
 */
#include "OpenExternal.h"

#include "desktop/HostCommands.h"

#include <QDesktopServices>
#include <QUrl>

namespace zefo {

QCoro::Task<> openExternal(HostCommands* host, QString url) {
    if (host) {
        HostCommands::orThrow(co_await host->openUrl(url));
        co_return;
    }
    // Strict parsing leaves a malformed address invalid instead of repairing it.
    if (!QDesktopServices::openUrl(QUrl(url, QUrl::StrictMode)))
        throw HostCommandError(QStringLiteral("failed to open url"));
}

} // namespace zefo
