#pragma once

#include "store/Subscription.h"
#include <QObject>
#include <functional>

namespace zefo {

class ApiAddresses;
class SessionStore;
class ShellServices;

// Feeds the application shell from the session: the whole-window screen rule (hand-off page,
// sign-in, gate, main layout), the views of the session's screens, and the account summary
// of the top bar; re-evaluated on every change of the session.
class SessionShellBinding : public QObject {
    Q_OBJECT
public:
    SessionShellBinding(SessionStore& session, ShellServices& shell, QObject* parent = nullptr);
    ~SessionShellBinding() override;

private:
    void follow();

    SessionStore& session_;
    ShellServices& shell_;
    Subscription watch_;
};

} // namespace zefo
