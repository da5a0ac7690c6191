#pragma once

#include "desktop/HostChannel.h"
#include "store/Subscription.h"

#include <QCoro/QCoroTask>
#include <QObject>

namespace zefo {

class HostCommands;
class SessionStore;

// Hands the codes of `zefo://auth` links to the session: first the links the program was
// started with, then those of every later launch. Destroying it drops the subscription,
// also when that happens before the subscription exists.
class AuthLinkReceiver : public QObject {
    Q_OBJECT
public:
    AuthLinkReceiver(HostCommands& host, SessionStore& session, QObject* parent = nullptr);
    ~AuthLinkReceiver() override;

    QCoro::Task<> start();

private:
    void receive(const QStringList& links);

    HostCommands& host_;
    SessionStore& session_;
    Subscription watch_;
};

} // namespace zefo
