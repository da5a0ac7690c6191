#pragma once

#include <QString>

namespace zefo::host {

class HostBridge;

// Which links the client may open with the system handler: web, mail and phone links, and
// the one configured Telegram channel link.
bool isAllowedLink(const QString& url, const QString& telegramLink);

// Registers open_url, which refuses anything else with a text.
void registerLinkOpener(HostBridge& bridge, QString telegramLink);

} // namespace zefo::host
