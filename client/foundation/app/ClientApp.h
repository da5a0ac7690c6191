#pragma once

#include "api/ApiClient.h"
#include "desktop/HostCommands.h"
#include "locale/LocaleObject.h"
#include "locale/LocaleStore.h"
#include "prefs/Preferences.h"
#include "session/AppLoginHandoff.h"
#include "session/AuthLinkReceiver.h"
#include "session/KeychainCredentials.h"
#include "session/SessionObject.h"
#include "session/SessionShellBinding.h"
#include "session/SessionStore.h"
#include "shell/ShellServices.h"
#include "window/CloseBehaviour.h"
#include "window/CloseBehaviourStore.h"
#include "window/WindowControls.h"

#include <QNetworkAccessManager>
#include <QObject>

class QQmlEngine;
#include <memory>

namespace zefo {

// The client's composition root: creates the stores and services in order, hands the QML
// singletons their instances, and tears down what must finish before the process ends.
class ClientApp : public QObject {
    Q_OBJECT
public:
    explicit ClientApp(HostChannel& host, QObject* parent = nullptr);
    ~ClientApp() override;

    ApiClient& api() { return api_; }
    Preferences& preferences() { return *preferences_; }
    HostCommands& host() { return host_; }

    LocaleStore& locale() { return locale_; }
    ShellServices& shell() { return shell_; }
    SessionStore& session() { return session_; }

    // Before the first screen loads: the engine follows the chosen language.
    void attachEngine(QQmlEngine& engine);

    // After the event loop has ended: let keepalive requests finish (bounded).
    void shutdown();

private:
    // Reads the stored token, then checks the account and takes the sign-in links.
    QCoro::Task<> startSession();

    std::unique_ptr<Preferences> preferences_;
    QNetworkAccessManager network_;
    ApiClient api_;
    HostCommands host_;
    LocaleStore locale_;
    LocaleObject localeView_;
    Store<LocaleState>::Unsubscribe followLanguage_;
    CloseBehaviourStore closeBehaviour_;
    WindowControls windowControls_;
    CloseBehaviour closeBehaviourView_;
    ShellServices shell_;
    KeychainCredentials credentials_;
    SessionStore session_;
    SessionObject sessionView_;
    AuthLinkReceiver authLinks_;
    AppLoginHandoff appLogin_;
    SessionShellBinding sessionShell_;
};

} // namespace zefo
