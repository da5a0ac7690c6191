#include "ClientApp.h"

#include "config/BuildSettings.h"
#include "locale/CatalogReader.h"
#include "locale/UiLanguage.h"
#include "ui/CoverImageProvider.h"

#include <QPointer>
#include <QQmlEngine>
#include <QTimer>

namespace zefo {

using namespace std::chrono_literals;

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
    , session_(api_, credentials_, &host_, {.siteOrigin = BuildSettings::current().siteOrigin},
               std::nullopt)
    , sessionView_(session_, api_.addresses())
    , authLinks_(host_, session_)
    , appLogin_(api_, session_)
    , sessionShell_(session_, shell_) {
    LocaleObject::setInstance(&localeView_);
    QmlSingleton<WindowControls>::set(&windowControls_);
    QmlSingleton<CloseBehaviour>::set(&closeBehaviourView_);
    // Root behaviour that needs the event loop: the first update check and its schedule.
    QTimer::singleShot(0, &shell_, [this] { shell_.start(); });
    QmlSingleton<SessionObject>::set(&sessionView_);
    QmlSingleton<AppLoginHandoff>::set(&appLogin_);
    startSession();
}

QCoro::Task<> ClientApp::startSession() {
    QPointer self(this);
    // The credential store answers while the window is being built and drawn.
    co_await session_.loadStoredToken();
    if (!self)
        co_return;
    // Once the event loop runs (the root has been drawn): check the account once, then take
    // the sign-in links the program was started with and those of later launches.
    QTimer::singleShot(0, this, [this] {
        session_.restore();
        authLinks_.start();
    });
}

ClientApp::~ClientApp() {
    if (followLanguage_)
        followLanguage_();
}

void ClientApp::attachEngine(QQmlEngine& engine) {
    followLanguage_ = followUiLanguage(locale_, engine);
    // Covers come through one bounded cache; the engine owns the provider.
    engine.addImageProvider(CoverImageProvider::kId, new CoverImageProvider(&network_));
}

void ClientApp::shutdown() {
    api_.finishKeepaliveRequests(2s);
}

} // namespace zefo
