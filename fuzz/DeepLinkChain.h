#pragma once

#include "FuzzSupport.h"

#include "DeepLinks.h"
#include "HostBridge.h"
#include "desktop/HostCommands.h"
#include "session/AuthLink.h"

#include <QJsonArray>

// The way a command line's `zefo:` links travel: the host picks them out, the first launch's
// wait for the client's query and a later launch's go out as an event, and the client takes
// the sign-in code from each. Checks that the links arrive as given and that a code the
// client accepts is one it could have made.
namespace zefo::fuzz {

inline void checkAuthLink(const QString& link) {
    const std::optional<QString> code = parseAuthLink(link);
    if (!code)
        return;
    FUZZ_CHECK(isHexText(*code, 48));
    FUZZ_CHECK(parseAuthLink(authLink(*code)) == code);
}

inline void passLinks(const QStringList& firstLaunch, const QStringList& laterLaunch) {
    host::HostBridge bridge;
    host::DeepLinks links(bridge, firstLaunch);
    HostCommands client(&bridge);

    const QStringList initial = links.initial();
    for (const QString& link : initial) {
        FUZZ_CHECK(firstLaunch.contains(link));
        checkAuthLink(link);
    }
    const HostReply reply = bridge.invoke(QStringLiteral("current_deep_links"), {});
    FUZZ_CHECK(reply.ok);
    FUZZ_CHECK(reply.data.toArray().toVariantList().size() == initial.size());

    QStringList received;
    int events = 0;
    const Subscription watch = client.onDeepLink([&](const QStringList& sent) {
        received << sent;
        ++events;
    });
    links.deliver(laterLaunch);
    FUZZ_CHECK(received == host::DeepLinks::linksIn(laterLaunch));
    FUZZ_CHECK(events == (received.isEmpty() ? 0 : 1));
    for (const QString& link : received)
        checkAuthLink(link);
}

} // namespace zefo::fuzz
