#include "ClientApp.h"

#include "config/BuildSettings.h"
#include "locale/CatalogReader.h"
#include "locale/UiLanguage.h"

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
    , shell_(&host_, locale_, BuildSettings::current()) {
    LocaleObject::setInstance(&localeView_);
    QmlSingleton<WindowControls>::set(&windowControls_);
    QmlSingleton<CloseBehaviour>::set(&closeBehaviourView_);
    // Root behaviour that needs the event loop: the first update check and its schedule.
    QTimer::singleShot(0, &shell_, [this] { shell_.start(); });
}

ClientApp::~ClientApp() {
    if (followLanguage_)
        followLanguage_();
}

void ClientApp::attachEngine(QQmlEngine& engine) {
    followLanguage_ = followUiLanguage(locale_, engine);
}

void ClientApp::shutdown() {
    api_.finishKeepaliveRequests(2s);
}

} // namespace zefo
