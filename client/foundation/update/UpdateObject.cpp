/*
 * Presents the update store's state as bindable values and forwards the user's actions to the
 * store. Most getters read the store at the moment of the call; the banner flag is cached so that
 * a change in it can be noticed. Store notifications compare the new state with the previous one,
 * field by field, and emit the matching signals.
 */
#include "UpdateObject.h"

#include <cmath>

namespace zefo {

UpdateObject::UpdateObject(UpdateStore& store, QObject* parent)
    : QObject(parent)
    , store_(store)
    , bannerVisible_(store.bannerVisible()) {
    watch_ = store_.subscribe([this](const UpdateState& now, const UpdateState& prev) {
        if (now.status != prev.status)
            emit statusChanged();
        if (now.currentVersion != prev.currentVersion)
            emit currentVersionChanged();
        if (now.version != prev.version)
            emit versionChanged();
        if (now.notes != prev.notes)
            emit notesChanged();
        if (now.progress != prev.progress)
            emit progressChanged();
        if (now.error != prev.error)
            emit errorChanged();
        // The settings line draws on several inputs (status, both versions, support), so it is
        // announced without a comparison; at worst a binding re-reads an equal value.
        emit settingsChanged();
        refreshBanner();
    });
    // The 3 hours of "later" are over at the first check after them.
    watchChecks_ = store_.onCheckFinished([this](const QString&) { refreshBanner(); });
    watchSupport_ = store_.onSupportKnown([this](UpdateSupport::Value) {
        emit supportChanged();
        emit settingsChanged();
    });
}

int UpdateObject::percent() const {
    // Rounds to the nearest whole percent: 0.426 becomes 43. Missing progress gives 0 here, while
    // percentText() gives an empty string, so a caller can tell the two apart there.
    const auto progress = store_.state().progress;
    return progress ? int(std::lround(*progress * 100)) : 0;
}

QString UpdateObject::percentText() const {
    return store_.state().progress ? QString::number(percent()) + u'%' : QString();
}

QString UpdateObject::settingsKey() const {
    // Support outranks status: a packaged or development copy keeps its own line whatever the
    // status says. Unknown falls through to the status.
    switch (store_.support()) {
    case UpdateSupport::PackageManager:
        return QStringLiteral("pages.settings.updates.package_manager");
    case UpdateSupport::DevelopmentBuild:
        return QStringLiteral("pages.settings.updates.dev");
    case UpdateSupport::Unknown:
    case UpdateSupport::SelfUpdate:
        break;
    }
    switch (store_.state().status) {
    case UpdateStatus::Checking:
        return QStringLiteral("pages.settings.updates.checking");
    case UpdateStatus::UpToDate:
        return QStringLiteral("pages.settings.updates.up_to_date");
    case UpdateStatus::Available:
        return QStringLiteral("pages.settings.updates.available");
    case UpdateStatus::Downloading:
        return QStringLiteral("pages.settings.updates.downloading");
    case UpdateStatus::Error:
        return QStringLiteral("pages.settings.updates.failed");
    case UpdateStatus::Idle:
        break;
    }
    return QStringLiteral("pages.settings.updates.version");
}

QString UpdateObject::settingsVersion() const {
    const UpdateStatus::Value status = store_.state().status;
    return status == UpdateStatus::Available || status == UpdateStatus::Downloading
               ? version()
               : currentVersion();
}

void UpdateObject::check() {
    store_.check();
}

void UpdateObject::install() {
    store_.install();
}

void UpdateObject::dismiss() {
    store_.dismiss();
}

void UpdateObject::refreshBanner() {
    // Visibility depends on the clock as well as on the state, so it is recomputed and compared
    // with the cached flag.
    const bool visible = store_.bannerVisible();
    if (visible == bannerVisible_)
        return;
    bannerVisible_ = visible;
    emit bannerVisibleChanged();
}

} // namespace zefo
