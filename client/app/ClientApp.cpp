/*
 * Builds the client's object graph, registers its screens and QML singletons, and runs its start
 * and shutdown. The constructor does all the synchronous wiring and then starts a coroutine that
 * loads the stored token, restores the session and opens the sign-in link receiver. The host
 * afterwards attaches the engine and the window and forwards key presses, and it calls shutdown
 * once the event loop has ended. The stores hold references to one another, so the order of the
 * members decides both construction and teardown.
 */
#include "ClientApp.h"

#include "ClientFollows.h"
#include "ProfileFollows.h"
#include "QmlSingletons.h"
#include "config/BuildSettings.h"
#include "locale/CatalogReader.h"
#include "locale/UiLanguage.h"
#include "shell/NavigationKeys.h"
#include "shell/Routes.h"
#include "ui/CoverImageProvider.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QPointer>
#include <QQmlEngine>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

// Statically linked QML plugins need a reference from the program, or the linker may drop them and
// their imports fail at run time. The macros belong at global scope, outside the namespace.
Q_IMPORT_QML_PLUGIN(Zefo_AccountPlugin)
Q_IMPORT_QML_PLUGIN(Zefo_AdminPlugin)

Q_LOGGING_CATEGORY(lcClient, "zefo.client", QtInfoMsg)

namespace zefo {

using namespace std::chrono_literals;

namespace {

// The views are compiled-in resources named by path, so a QML file that is moved or renamed shows
// up only when its screen loads.
const QUrl kWavePageView{QStringLiteral("qrc:/qt/qml/Zefo/Playback/WavePage.qml")};
const QUrl kSearchPageView{QStringLiteral("qrc:/qt/qml/Zefo/Catalogue/SearchPage.qml")};
const QUrl kPlayerLayerView{QStringLiteral("qrc:/qt/qml/Zefo/Playback/PlayerLayer.qml")};
const QUrl kAlbumPageView{QStringLiteral("qrc:/qt/qml/Zefo/Catalogue/AlbumPage.qml")};
const QUrl kArtistPageView{QStringLiteral("qrc:/qt/qml/Zefo/Catalogue/ArtistPage.qml")};
const QUrl kPlaylistPageView{QStringLiteral("qrc:/qt/qml/Zefo/Catalogue/PlaylistPage.qml")};
const QUrl kLibraryPageView{QStringLiteral("qrc:/qt/qml/Zefo/Catalogue/LibraryPage.qml")};
const QUrl kSettingsPageView{QStringLiteral("qrc:/qt/qml/Zefo/Account/SettingsPage.qml")};
const QUrl kProfilePageView{QStringLiteral("qrc:/qt/qml/Zefo/Account/ProfilePage.qml")};
const QUrl kAdminPageView{QStringLiteral("qrc:/qt/qml/Zefo/Admin/AdminPage.qml")};

} // namespace

// Members are built in the order the header declares them, whatever the order of this list. The
// ones missing here are default-built in their declared places: network_ before api_, which takes
// its address, and credentials_ before session_. Each follower subscription comes after both
// objects it links. The token lambda given to music_ reads the session at every call, so a new
// sign-in needs no rewiring, and a signed-out session yields an empty string.
ClientApp::ClientApp(HostChannel& host, QObject* parent)
    : QObject(parent)
    , preferences_(std::make_unique<FilePreferences>(FilePreferences::defaultPath()))
    , api_(ApiAddresses(BuildSettings::current().serviceOrigin), &network_)
    , host_(&host)
    , locale_(*preferences_, readCatalogs(bundledCatalogPaths()))
    , localeView_(locale_)
    , closeBehaviour_(*preferences_, &host_, /*withWindowChrome=*/true)
    , windowControls_(&host_)
    , closeBehaviourView_(closeBehaviour_)
    , shell_(&host_, locale_, BuildSettings::current())
    , update_(&host_, shell_.platform().windowChrome())
    , updateView_(update_)
    , followUpdates_(followUpdateChecks(update_, shell_.updates()))
    , session_(api_, credentials_, &host_, {.siteOrigin = BuildSettings::current().siteOrigin},
               std::nullopt)
    , sessionView_(session_, api_.addresses())
    , authLinks_(host_, session_)
    , appLogin_(api_, session_)
    , sessionShell_(session_, shell_)
    , music_(api_, *preferences_, [this] { return session_.state().token.value_or(QString()); })
    , pages_(shell_.history(), music_.access(), music_.ytmusic(), music_.library(),
             music_.catalogueService(), music_.catalogue(), music_.likes(), music_.trackPlayer())
    , followAccount_(followAccount(session_, music_))
    , followTokenInPages_(followTokenInPages(session_, pages_))
    , followTokenInCrossDevice_(followTokenInCrossDevice(session_, music_.crossDevice()))
    , followPlayerInTitle_(followPlayerInTitle(music_.player(), shell_.windowTitle()))
    , discordStatus_(*preferences_, BuildSettings::current().discordAppId)
    , discordStatusView_(discordStatus_)
    , presenceFeed_(discordStatus_, &host_)
    , followPlayerInPresence_(followPlayerInPresence(music_.player(), presenceFeed_))
    , profile_(api_)
    , profileView_(shell_.history(), session_, profile_, api_)
    , followProfile_(followProfile(session_, profile_))
    , shortcuts_(music_.player())
    , mediaControls_(music_.player())
    , admin_(api_, session_, shell_.history(), locale_) {
    // Missing media controls are only logged; the rest of the client starts as usual.
    if (!mediaControls_.isAvailable())
        qCWarning(lcClient) << "media controls unavailable: no session bus or name taken";
    // The wave page is the home screen: /overview and every path outside the route table;
    // the player bar and the full-screen player lie over every signed-in screen.
    shell_.screens().registerPage(RouteScreen::Overview, kWavePageView);
    shell_.screens().registerPage(RouteScreen::Search, kSearchPageView);
    shell_.screens().registerPlayerLayer(kPlayerLayerView);
    shell_.screens().registerPage(RouteScreen::Album, kAlbumPageView);
    shell_.screens().registerPage(RouteScreen::Artist, kArtistPageView);
    shell_.screens().registerPage(RouteScreen::Playlist, kPlaylistPageView);
    shell_.screens().registerPage(RouteScreen::Library, kLibraryPageView);
    shell_.screens().registerPage(RouteScreen::Settings, kSettingsPageView);
    shell_.screens().registerPage(RouteScreen::Profile, kProfilePageView);
    shell_.screens().registerPage(RouteScreen::Admin, kAdminPageView);
    // When back() reports that there was no earlier entry, the search page leads to the home
    // screen, so stepping back still leaves it.
    music_.searchView().setStepBack([this] {
        if (!shell_.history().back())
            shell_.history().route(QStringLiteral("/overview"));
    });
    // Registration hands out addresses of members, so it waits until all of them are built.
    registerQmlSingletons(*this);
    // Quitting takes the track off Discord; the feed sends nothing after.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
            [this] { presenceFeed_.unload(); });
    // Root behaviour that needs the event loop: the first update check and its schedule.
    QTimer::singleShot(0, &shell_, [this] { shell_.start(); });
    // The returned task is dropped on purpose: a QCoro task runs at once up to its first
    // suspension and carries on by itself, so the constructor does not wait for the credential
    // store.
    startSession();
}

QCoro::Task<> ClientApp::startSession() {
    // The client may be destroyed while the coroutine is suspended. This guard lives in the
    // coroutine frame and turns null then, so no member is touched after the wait.
    QPointer self(this);
    // The credential store answers while the window is being built and drawn.
    co_await session_.loadStoredToken();
    if (!self)
        co_return;
    // Once the event loop runs (the root has been drawn): check the account once, then take
    // the sign-in links the program was started with and those of later launches.
    QTimer::singleShot(0, this, [this] {
        // The timer has the client as its context object, so this does not run once the client is
        // gone and needs no second guard.
        session_.restore();
        authLinks_.start();
    });
}

// Destruction runs in reverse order of declaration, so the follower subscriptions end before the
// stores they refer to.
ClientApp::~ClientApp() = default;

// The engine must be attached while the client lives, and the image provider keeps using its
// network manager.
void ClientApp::attachEngine(QQmlEngine& engine) {
    followLanguage_ = followUiLanguage(locale_, engine);
    // Covers come through one bounded cache; the engine owns the provider.
    engine.addImageProvider(CoverImageProvider::kId, new CoverImageProvider(&network_));
}

void ClientApp::attachWindow(QWindow& window) {
    Platform& platform = shell_.platform();
    platform.watchWindow(&window);
    music_.crossDevice().watchWindow(&window);
    // The platform outlives this call as part of shell_, so holding it by reference is sound.
    const auto followWindow = [this, &platform] {
        music_.playerView().setViewsShown(platform.windowShown());
    };
    // The signal tells only of later changes, so the present visibility is passed on once by hand.
    followWindow();
    connect(&platform, &Platform::windowShownChanged, this, followWindow);
}

// Navigation goes first, and a key it takes never reaches the player shortcuts. Only the shortcuts
// learn whether a text field has focus.
bool ClientApp::handleKey(int key, Qt::KeyboardModifiers modifiers, bool editableHasFocus) {
    return handleNavigationKey(shell_.history(), key, modifiers) ||
           shortcuts_.handleKey(key, modifiers, editableHasFocus);
}

void ClientApp::shutdown() {
    preferences_->flush(); // the last position and volume, before anything else can stall
    // Waits two seconds at most, which covers the player snapshot that MusicStores sends off on
    // aboutToQuit.
    api_.finishKeepaliveRequests(2s);
}

} // namespace zefo
