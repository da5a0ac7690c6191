#pragma once

#include "update/Updater.h"

#include <QNetworkAccessManager>
#include <QString>

#include <memory>
#include <optional>

namespace zefo::host {

class HostBridge;
class SelfInstall;

// The host's updater: the feed check, the signed download, the installation, and the
// pending update (the last one the feed offered) that the client installs by its id.
class UpdateService {
public:
    UpdateService(UpdaterConfig config, std::unique_ptr<SelfInstall> install);
    ~UpdateService();

    SelfInstall& selfInstall() { return *install_; }
    Updater& updater() { return updater_; }

private:
    friend void registerUpdateCommands(HostBridge& bridge, UpdateService& service);

    std::unique_ptr<SelfInstall> install_;
    QNetworkAccessManager network_;
    Updater updater_;
    std::optional<UpdateOffer> pending_;
    qint64 pendingId_ = 0;
    bool installing_ = false;
};

// update_support → {selfUpdate, kind}; update_check → null or the update handle {id,
// version, currentVersion, date, body, rawJson}; update_download_and_install {id} → null
// once installed, with update-progress events on the way.
void registerUpdateCommands(HostBridge& bridge, UpdateService& service);

} // namespace zefo::host
