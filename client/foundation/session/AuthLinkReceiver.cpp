/*
 * Passes sign-in codes from the host's links to the session, taking the links already present
 * before it subscribes to later ones.
 */
#include "AuthLinkReceiver.h"

#include "AuthLink.h"
#include "SessionStore.h"
#include "desktop/HostCommands.h"

#include <QJsonArray>
#include <QPointer>

namespace zefo {

AuthLinkReceiver::AuthLinkReceiver(HostCommands& host, SessionStore& session, QObject* parent)
    : QObject(parent)
    , host_(host)
    , session_(session) {}

AuthLinkReceiver::~AuthLinkReceiver() = default;

QCoro::Task<> AuthLinkReceiver::start() {
    // The receiver may be destroyed during the wait; self tells so before watch_ or the session is
    // used.
    QPointer self(this);
    const HostReply initial = co_await host_.currentDeepLinks();
    if (!self)
        co_return;
    if (initial.ok) { // a failed query is ignored
        QStringList links;
        // An entry that is not text becomes an empty string, which parseAuthLink() refuses.
        for (const QJsonValue& link : initial.data.toArray())
            links << link.toString();
        receive(links);
    }
    // A second start() keeps the existing subscription, so a later link is not delivered twice.
    if (!watch_)
        watch_ = host_.onDeepLink([this](const QStringList& links) { receive(links); });
}

void AuthLinkReceiver::receive(const QStringList& links) {
    for (const QString& link : links) {
        if (const auto code = parseAuthLink(link))
            session_.completeBrowserLogin(*code);
    }
}

} // namespace zefo
