#pragma once

#include "HostChannel.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <optional>
#include <stdexcept>

namespace zefo {

// The failure of a host command as thrown by the thin throwing layer.
class HostCommandError : public std::runtime_error {
public:
    explicit HostCommandError(const QString& text)
        : std::runtime_error(text.toStdString()) {}
};

// Client bindings of the host's commands and services. Each answers a HostReply
// (ok + data, or error + text); `orThrow` turns an error into HostCommandError.
// Calls are answered asynchronously, in the order they were made.
class HostCommands {
public:
    explicit HostCommands(HostChannel* channel)
        : channel_(channel) {}

    QCoro::Task<HostReply> discordPresenceSet(QString appId, QJsonObject track);
    QCoro::Task<HostReply> discordPresenceClear();
    // For the last moment of the process, when the event loop turns no more: asked at once.
    HostReply discordPresenceClearNow();
    QCoro::Task<HostReply> closeWindow();
    QCoro::Task<HostReply> isWindowMaximized();
    QCoro::Task<HostReply> minimizeWindow();
    QCoro::Task<HostReply> setCloseToTray(bool enabled);
    QCoro::Task<HostReply> toggleMaximizeWindow();

    // Host services.
    QCoro::Task<HostReply> appVersion();
    QCoro::Task<HostReply> openUrl(QString url);
    QCoro::Task<HostReply> currentDeepLinks();
    QCoro::Task<HostReply> startDragging();
    QCoro::Task<HostReply> restart();
    // The updater: whether this copy can replace itself, the feed check (null or an update
    // handle), and the download-and-install of a handle, whose progress comes as events.
    QCoro::Task<HostReply> updateSupport();
    QCoro::Task<HostReply> updateCheck();
    QCoro::Task<HostReply> updateDownloadAndInstall(qint64 id);
    Subscription onUpdateProgress(std::function<void(const QJsonObject& event)> handler);
    Subscription onDeepLink(std::function<void(const QStringList& links)> handler);

    static QJsonValue orThrow(const HostReply& reply);

private:
    QCoro::Task<HostReply> call(QString command, QJsonObject args = {});
    HostChannel* channel_;
};

} // namespace zefo
