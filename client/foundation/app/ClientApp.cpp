#include "ClientApp.h"

#include "config/BuildSettings.h"
#include "locale/CatalogReader.h"
#include "locale/UiLanguage.h"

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
    , closeBehaviourView_(closeBehaviour_) {
    LocaleObject::setInstance(&localeView_);
    QmlSingleton<WindowControls>::set(&windowControls_);
    QmlSingleton<CloseBehaviour>::set(&closeBehaviourView_);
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
