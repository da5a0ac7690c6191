/*
 * Runs the update flow as coroutines over host commands. A check first learns the current version
 * and the kind of support, then asks the host for an update and keeps the returned handle; an
 * installation uses that handle, follows the download's progress events and asks for a restart.
 * The status in the shared state decides which operation may start and which one may write its
 * result. After each wait on the host, the coroutines test a shared flag before touching members,
 * since the store may be gone by then.
 */
#include "UpdateStore.h"

#include "desktop/HostCommands.h"

#include <QDateTime>

namespace zefo {

namespace {

qint64 wallClock() {
    return QDateTime::currentMSecsSinceEpoch();
}

std::optional<QString> nonEmpty(const QString& text) {
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// A failed reply counts as PackageManager, so self-updating needs an explicit yes from the host. A
// true `selfUpdate` wins over whatever `kind` says.
UpdateSupport::Value supportFrom(const HostReply& reply) {
    if (!reply.ok)
        return UpdateSupport::PackageManager;
    const QJsonObject answer = reply.data.toObject();
    if (answer.value(u"selfUpdate").toBool())
        return UpdateSupport::SelfUpdate;
    return answer.value(u"kind").toString() == u"development_build"
               ? UpdateSupport::DevelopmentBuild
               : UpdateSupport::PackageManager;
}

} // namespace

QString updateStatusName(UpdateStatus::Value status) {
    switch (status) {
    case UpdateStatus::Idle:
        return QStringLiteral("idle");
    case UpdateStatus::Checking:
        return QStringLiteral("checking");
    case UpdateStatus::Available:
        return QStringLiteral("available");
    case UpdateStatus::Downloading:
        return QStringLiteral("downloading");
    case UpdateStatus::UpToDate:
        return QStringLiteral("up_to_date");
    case UpdateStatus::Error:
        return QStringLiteral("error");
    }
    return {};
}

// An empty clock is replaced by the system's wall clock, so clock_ can be called without a test.
UpdateStore::UpdateStore(HostCommands* host, bool windowChrome, Clock clock)
    : host_(host)
    , windowChrome_(windowChrome)
    , clock_(clock ? std::move(clock) : Clock(wallClock)) {}

// Suspended coroutines hold their own copy of the shared pointer, so the flag stays readable after
// the members are gone.
UpdateStore::~UpdateStore() {
    *alive_ = false;
}

// Needs a non-null host, which check() has tested. Two overlapping checks may both ask; the first
// answer is kept and the listeners are told once.
QCoro::Task<> UpdateStore::learnSupport() {
    const auto alive = alive_;
    const HostReply reply = co_await host_->updateSupport();
    if (!*alive || support_ != UpdateSupport::Unknown)
        co_return;
    support_ = supportFrom(reply);
    supportKnown_.notify(support_);
}

QCoro::Task<> UpdateStore::check() {
    if (!host_)
        co_return; // outside the desktop shell
    const auto alive = alive_;
    // A failed version request does not stop the check; the version stays unset and the next check
    // asks again.
    if (!state().currentVersion) {
        const HostReply reply = co_await host_->appVersion();
        if (!*alive)
            co_return;
        if (reply.ok && reply.data.isString())
            update([&](UpdateState& s) { s.currentVersion = reply.data.toString(); });
    }
    if (support_ == UpdateSupport::Unknown) {
        co_await learnSupport();
        if (!*alive)
            co_return;
    }
    // The status is read after the waits above, because it may have changed during them.
    // checkRunning_ is needed besides the status: a silent check leaves it at Available, which
    // would let a second one through.
    const UpdateStatus::Value status = state().status;
    if (!windowChrome_ || support_ != UpdateSupport::SelfUpdate || checkRunning_ ||
        status == UpdateStatus::Checking || status == UpdateStatus::Downloading)
        co_return;

    // A check while an update is offered is silent: the status stays "available".
    const bool silent = status == UpdateStatus::Available;
    if (!silent)
        update([](UpdateState& s) {
            s.status = UpdateStatus::Checking;
            s.error.reset();
        });
    // Set before the listeners run, so a check started from one of them stops at the guard above.
    checkRunning_ = true;
    checkStarted_.notify();
    const HostReply reply = co_await host_->updateCheck();
    if (!*alive)
        co_return;
    checkRunning_ = false;
    if (state().status == UpdateStatus::Downloading) {
        // An installation began meanwhile; it owns the status now.
    } else if (!reply.ok) {
        // A silent failure leaves the offer and its handle in place, so the update can still be
        // installed.
        if (!silent)
            update([&](UpdateState& s) {
                s.status = UpdateStatus::Error;
                s.error = reply.error;
            });
    } else if (!reply.data.isObject()) {
        // A successful reply without an object means there is no update, so the old handle is
        // dropped together with the offer's texts.
        pending_.reset();
        update([](UpdateState& s) {
            s.status = UpdateStatus::UpToDate;
            s.version.reset();
            s.notes.reset();
        });
    } else {
        const QJsonObject handle = reply.data.toObject();
        pending_ = handle;
        update([&](UpdateState& s) {
            const QString version = handle.value(u"version").toString();
            // "Later" holds for the same version only.
            if (s.version != version)
                s.dismissedAt.reset();
            s.status = UpdateStatus::Available;
            s.version = version;
            s.notes = nonEmpty(handle.value(u"body").toString().trimmed());
        });
    }
    // Listeners hear of silent and failed checks too. After a silent failure the word is
    // "available", since the status did not change.
    checkFinished_.notify(updateStatusName(state().status));
}

QCoro::Task<> UpdateStore::install() {
    // Without a handle from an earlier check there is nothing to install, and a second call during
    // a download is ignored.
    if (!host_ || !pending_ || state().status == UpdateStatus::Downloading)
        co_return;
    const auto alive = alive_;
    update([](UpdateState& s) {
        s.status = UpdateStatus::Downloading;
        s.progress = 0.0;
        s.error.reset();
    });
    total_ = 0;
    downloaded_ = 0;
    const qint64 id = qint64(pending_->value(u"id").toDouble());
    HostReply reply;
    {
        // Listening starts before the command goes out, so that early events are not missed, and
        // ends with this block, before the restart is requested.
        const Subscription progress =
            host_->onUpdateProgress([this](const QJsonObject& event) { applyProgress(event); });
        reply = co_await host_->updateDownloadAndInstall(id);
        if (!*alive)
            co_return;
    }
    // Installed: the restart starts the new version (a Windows installer may have ended
    // this process already).
    if (reply.ok) {
        reply = co_await host_->restart();
        if (!*alive)
            co_return;
    }
    // The reply is the download's or, if that succeeded, the restart's. Either failure brings the
    // offer back with pending_ untouched, so install() can be tried again.
    if (!reply.ok)
        update([&](UpdateState& s) {
            s.status = UpdateStatus::Available;
            s.progress.reset();
            s.error = reply.error;
        });
}

void UpdateStore::applyProgress(const QJsonObject& event) {
    if (state().status != UpdateStatus::Downloading)
        return;
    const QString kind = event.value(u"event").toString();
    if (kind == u"Started") {
        total_ = qint64(event.value(u"contentLength").toDouble(0));
        downloaded_ = 0;
    } else if (kind == u"Progress") {
        downloaded_ += qint64(event.value(u"chunkLength").toDouble(0));
    } else {
        return; // "Finished" changes nothing
    }
    // Chunks add up: with a total of 200, two chunks of 50 give 0.5. The cap at 1.0 covers chunks
    // that exceed the announced length; a total of 0 leaves progress unset.
    update([this](UpdateState& s) {
        s.progress =
            total_ > 0 ? std::optional<double>(std::min(1.0, double(downloaded_) / double(total_)))
                       : std::nullopt;
    });
}

void UpdateStore::dismiss() {
    update([this](UpdateState& s) { s.dismissedAt = clock_(); });
}

bool UpdateStore::bannerVisible() const {
    const UpdateState& s = state();
    if (s.status == UpdateStatus::Downloading)
        return true;
    // The limit is inclusive: dismissed at 1,000,000 ms, the banner returns at 11,800,000 ms.
    return s.status == UpdateStatus::Available &&
           (!s.dismissedAt || clock_() - *s.dismissedAt >= kDismissForMs);
}

} // namespace zefo
