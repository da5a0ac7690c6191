/*
 * Offers the self-update to the client as three commands: what kind of installation this is,
 * whether a newer version exists, and download with install. A successful check stores its offer
 * in the service under a new id, and the install command accepts only that id. The two
 * asynchronous commands share pending_, pendingId_ and installing_, and because they can
 * interleave at each co_await, the order of tests and assignments around the awaits matters.
 * UpdateError becomes a failure reply, while download progress travels separately as bridge
 * events.
 */
#include "UpdateCommands.h"

#include "HostBridge.h"
#include "commands/Arguments.h"
#include "platform/SelfInstall.h"

#include <QJsonObject>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcUpdate, "zefo.host.update")

namespace zefo::host {

namespace {

QString kindName(SelfInstall::Kind kind) {
    switch (kind) {
    case SelfInstall::Kind::PerUser:
        return QStringLiteral("per_user");
    case SelfInstall::Kind::PackageManager:
        return QStringLiteral("package_manager");
    case SelfInstall::Kind::DevelopmentBuild:
        return QStringLiteral("development_build");
    }
    // Reached only for a value outside the enumerators. Leaving out a default case lets the
    // compiler warn when a new kind has no name here.
    return {};
}

// Turns a download event into the JSON the client receives. contentLength is left out, not sent as
// zero, when the size is unknown. Sizes go out as doubles, which hold whole numbers exactly up to
// 2^53.
QJsonObject progressPayload(const DownloadEvent& event) {
    switch (event.kind) {
    case DownloadEvent::Kind::Started: {
        QJsonObject payload{{QStringLiteral("event"), QStringLiteral("Started")}};
        if (event.contentLength)
            payload.insert(QStringLiteral("contentLength"), double(*event.contentLength));
        return payload;
    }
    case DownloadEvent::Kind::Progress:
        return {{QStringLiteral("event"), QStringLiteral("Progress")},
                {QStringLiteral("chunkLength"), double(event.chunkLength)}};
    case DownloadEvent::Kind::Finished:
        return {{QStringLiteral("event"), QStringLiteral("Finished")}};
    }
    return {};
}

} // namespace

// The updater is built from *install_, so install_ must be declared before updater_ in the class:
// members are initialized in declaration order, not in the order of this list.
UpdateService::UpdateService(UpdaterConfig config, std::unique_ptr<SelfInstall> install)
    : install_(std::move(install))
    , updater_(std::move(config), *install_, network_) {}

UpdateService::~UpdateService() = default;

void registerUpdateCommands(HostBridge& bridge, UpdateService& service) {
    bridge.registerCommand(QStringLiteral("update_support"), [&service](const QJsonObject&) {
        const SelfInstall::Kind kind = service.selfInstall().kind();
        return HostReply::success(
            QJsonObject{{QStringLiteral("selfUpdate"), kind == SelfInstall::Kind::PerUser},
                        {QStringLiteral("kind"), kindName(kind)}});
    });

    bridge.registerAsyncCommand(
        QStringLiteral("update_check"), [&service](QJsonObject) -> QCoro::Task<HostReply> {
            if (!service.selfInstall().canUpdateItself())
                co_return HostReply::failure(
                    QStringLiteral("This copy of ZEFO cannot update itself"));
            try {
                const std::optional<UpdateOffer> offer = co_await service.updater().check();
                // Tested after the await because an install can begin while the check is
                // suspended. Returning here leaves pending_ and its id as that install found them.
                if (service.installing_) // the pending update is being installed: keep it
                    co_return HostReply::failure(QStringLiteral("An update is being installed"));
                // Also assigned when there is no offer, which withdraws an earlier one.
                service.pending_ = offer;
                if (!offer)
                    co_return HostReply::success();
                // Each offer gets a fresh id, so the client cannot install something other than
                // what it was shown. If one check returned 4 and the next returns 5, a request for
                // 4 is refused.
                const qint64 id = ++service.pendingId_;
                co_return HostReply::success(QJsonObject{
                    {QStringLiteral("id"), double(id)},
                    {QStringLiteral("version"), offer->version},
                    {QStringLiteral("currentVersion"), offer->currentVersion},
                    {QStringLiteral("date"), offer->date},
                    {QStringLiteral("body"), offer->body},
                    {QStringLiteral("rawJson"), offer->raw},
                });
            } catch (const UpdateError& error) {
                qCWarning(lcUpdate).noquote() << "update check failed:" << error.text();
                co_return HostReply::failure(error.text());
            }
        });

    bridge.registerAsyncCommand(
        QStringLiteral("update_download_and_install"),
        [&service, &bridge](QJsonObject args) -> QCoro::Task<HostReply> {
            const QString command = QStringLiteral("update_download_and_install");
            if (!args.value(QStringLiteral("id")).isDouble())
                throw ArgumentError(command, QStringLiteral("id"), "a number");
            const qint64 id = qint64(args.value(QStringLiteral("id")).toDouble());
            // The id alone is not enough: pendingId_ keeps its last value after a check that found
            // nothing, when pending_ is empty.
            if (!service.pending_ || id != service.pendingId_)
                co_return HostReply::failure(QStringLiteral("This update is no longer offered"));
            if (service.installing_)
                co_return HostReply::failure(QStringLiteral("An update is being installed"));
            // There is no co_await between the test above and this line, so a second request
            // cannot slip in between them.
            service.installing_ = true;
            // A copy held by the coroutine, so that download and install work on the same offer
            // across their suspensions.
            const UpdateOffer offer = *service.pending_;
            HostReply reply = HostReply::success();
            try {
                // Made outside the awaited expression: g++ 12 does not keep such temporaries
                // alive across it.
                const Updater::Progress report = [&bridge](const DownloadEvent& event) {
                    bridge.emitEvent(kUpdateProgressEvent, progressPayload(event));
                };
                const QString path = co_await service.updater().download(offer, report);
                co_await service.updater().install(path, offer.version);
                qCInfo(lcUpdate).noquote() << "installed version" << offer.version;
            } catch (const UpdateError& error) {
                qCWarning(lcUpdate).noquote() << "update failed:" << error.text();
                reply = HostReply::failure(error.text());
            }
            // Common end of success and UpdateError, so a failed attempt does not block the next
            // one. pending_ and its id are kept, and the client can retry with the same id without
            // a new check.
            service.installing_ = false;
            co_return reply;
        });
}

} // namespace zefo::host
