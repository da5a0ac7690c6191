#pragma once

#include "MusicStores.h"
#include "api/ApiClient.h"
#include "console/AdminConsoleObject.h"
#include "desktop/HostCommands.h"
#include "locale/LocaleObject.h"
#include "locale/LocaleStore.h"
#include "mpris/SystemMediaControls.h"
#include "pages/CataloguePages.h"
#include "player/PlayerShortcuts.h"
#include "prefs/Preferences.h"
#include "presence/DiscordStatusObject.h"
#include "presence/DiscordStatusStore.h"
#include "presence/PresenceFeed.h"
#include "profile/ProfileObject.h"
#include "profile/ProfileStore.h"
#include "session/AppLoginHandoff.h"
#include "session/AuthLinkReceiver.h"
#include "session/KeychainCredentials.h"
#include "session/SessionObject.h"
#include "session/SessionShellBinding.h"
#include "session/SessionStore.h"
#include "shell/ShellServices.h"
#include "store/Subscription.h"
#include "update/UpdateObject.h"
#include "update/UpdateStore.h"
#include "window/CloseBehaviourObject.h"
#include "window/CloseBehaviourStore.h"
#include "window/WindowControls.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <memory>

class QQmlEngine;
class QWindow;

namespace zefo {

// The client's composition root: creates every store, service and QML face in order, wires
// them to each other, hands QML its singletons, and tears down what must finish before the
// process ends. The desktop host creates one, attaches its engine and passes it the
// window's key presses; it knows nothing else of the client.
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
    ProfileStore& profile() { return profile_; }
    MusicStores& music() { return music_; }
    CataloguePages& pages() { return pages_; }

    // Before the first screen loads: the engine follows the chosen language and gets the
    // cover images.
    void attachEngine(QQmlEngine& engine);
    // The main window, once made: the player session follows its visibility and focus.
    void attachWindow(QWindow& window);

    // A key press on the main window that no focused control took; false when it is none of
    // the client's shortcuts and should pass on.
    bool handleKey(int key, Qt::KeyboardModifiers modifiers, bool editableHasFocus);

    // After the event loop has ended: let keepalive requests finish (bounded).
    void shutdown();

private:
    friend void registerQmlSingletons(ClientApp& client);

    // Reads the stored token, then checks the account and takes the sign-in links.
    QCoro::Task<> startSession();

    std::unique_ptr<Preferences> preferences_;
    QNetworkAccessManager network_;
    ApiClient api_;
    HostCommands host_;
    LocaleStore locale_;
    LocaleObject localeView_;
    Subscription followLanguage_;
    CloseBehaviourStore closeBehaviour_;
    WindowControls windowControls_;
    CloseBehaviourObject closeBehaviourView_;
    ShellServices shell_;
    UpdateStore update_;
    UpdateObject updateView_;
    Subscription followUpdates_;
    KeychainCredentials credentials_;
    SessionStore session_;
    SessionObject sessionView_;
    AuthLinkReceiver authLinks_;
    AppLoginHandoff appLogin_;
    SessionShellBinding sessionShell_;
    MusicStores music_;
    CataloguePages pages_;
    Subscription followAccount_;
    Subscription followTokenInPages_;
    Subscription followTokenInCrossDevice_;
    Subscription followPlayerInTitle_;
    DiscordStatusStore discordStatus_;
    DiscordStatusObject discordStatusView_;
    PresenceFeed presenceFeed_;
    Subscription followPlayerInPresence_;
    ProfileStore profile_;
    ProfileObject profileView_;
    Subscription followProfile_;
    PlayerShortcuts shortcuts_;
    SystemMediaControls mediaControls_;
    AdminConsole admin_;
};

} // namespace zefo
