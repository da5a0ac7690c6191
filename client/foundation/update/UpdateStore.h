#pragma once

#include "store/Listeners.h"
#include "store/Store.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace zefo {

class HostCommands;

namespace UpdateStatus {
Q_NAMESPACE
QML_ELEMENT
enum Value { Idle, Checking, Available, Downloading, UpToDate, Error };
Q_ENUM_NS(Value)
} // namespace UpdateStatus

// The flow's word for a status: "idle", "checking", "available", "downloading",
// "up_to_date", "error".
QString updateStatusName(UpdateStatus::Value status);

// Whether this copy can update itself, as the host says.
namespace UpdateSupport {
Q_NAMESPACE
QML_ELEMENT
enum Value {
    Unknown,         // not asked yet, or outside the desktop shell
    SelfUpdate,      // the host downloads, installs and restarts
    PackageManager,  // installed by the system (or read-only): update through the packages
    DevelopmentBuild // run from a build tree
};
Q_ENUM_NS(Value)
} // namespace UpdateSupport

struct UpdateState {
    UpdateStatus::Value status = UpdateStatus::Idle;
    std::optional<QString> currentVersion;
    std::optional<QString> version;
    std::optional<QString> notes;
    std::optional<double> progress; // 0–1; none while the size is unknown
    std::optional<QString> error;
    std::optional<qint64> dismissedAt; // ms since the epoch
    bool operator==(const UpdateState&) const = default;
};

// The update flow of the client: runs the checks, keeps the status the project menu and the
// banner show, and drives the download-and-install through the host. Outside the desktop
// shell (no host) it does nothing.
class UpdateStore : public Store<UpdateState> {
public:
    using Clock = std::function<qint64()>;              // wall clock, ms since the epoch
    static constexpr qint64 kDismissForMs = 10'800'000; // "later" hides the banner 3 hours

    // `windowChrome`: inside the desktop shell and not on a mobile device.
    UpdateStore(HostCommands* host, bool windowChrome, Clock clock = {});
    ~UpdateStore();

    QCoro::Task<> check();
    QCoro::Task<> install();
    void dismiss();

    // The banner shows while downloading, or while an update is offered and "later" was
    // not pressed in the last 3 hours.
    bool bannerVisible() const;
    UpdateSupport::Value support() const { return support_; }
    qint64 now() const { return clock_(); }

    // Every check that runs to the host: its start, and its end with the resulting status.
    Subscription onCheckStarted(std::function<void()> fn) {
        return checkStarted_.add(std::move(fn));
    }
    Subscription onCheckFinished(std::function<void(const QString& status)> fn) {
        return checkFinished_.add(std::move(fn));
    }
    Subscription onSupportKnown(std::function<void(UpdateSupport::Value)> fn) {
        return supportKnown_.add(std::move(fn));
    }

private:
    QCoro::Task<> learnSupport();
    void applyProgress(const QJsonObject& event);

    HostCommands* host_;
    bool windowChrome_;
    Clock clock_;
    UpdateSupport::Value support_ = UpdateSupport::Unknown;
    std::optional<QJsonObject> pending_; // the last update handle the host reported
    bool checkRunning_ = false;
    qint64 total_ = 0;
    qint64 downloaded_ = 0;
    Listeners<> checkStarted_;
    Listeners<const QString&> checkFinished_;
    Listeners<UpdateSupport::Value> supportKnown_;
    // Answers that arrive after the store is gone find this false.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace zefo
