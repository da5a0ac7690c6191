/*
 * Turns typed methods into named host commands with JSON arguments and sends them over a
 * HostChannel. The awaitable methods go through call(), which waits for the event loop before it
 * passes the command on. Event subscriptions go straight to the channel and convert each payload
 * for the handler. The channel is held as a plain pointer and used after a suspension, so it and
 * this object must outlive pending calls.
 */
#include "HostCommands.h"

#include <QCoro/QCoroTimer>
#include <QJsonArray>
#include <QTimer>

namespace zefo {

// The parameters are taken by value so that the coroutine keeps its own copies across the
// suspension.
QCoro::Task<HostReply> HostCommands::call(QString command, QJsonObject args) {
    // Answer on a later turn of the event loop, as a host across a process boundary would;
    // callers must never depend on a synchronous answer.
    QTimer hop;
    // The timer lives until the coroutine ends, so a repeating one would go on firing while the
    // channel's answer is awaited.
    hop.setSingleShot(true);
    hop.start(0);
    co_await hop;
    co_return co_await channel_->invokeAsync(command, args);
}

QCoro::Task<HostReply> HostCommands::discordPresenceSet(QString appId, QJsonObject track) {
    return call(QStringLiteral("discord_presence_set"),
                {{QStringLiteral("appId"), appId}, {QStringLiteral("track"), track}});
}
QCoro::Task<HostReply> HostCommands::discordPresenceClear() {
    return call(QStringLiteral("discord_presence_clear"));
}
// Goes past call(), whose timer could not fire without a running event loop.
HostReply HostCommands::discordPresenceClearNow() {
    return channel_->invoke(QStringLiteral("discord_presence_clear"), {});
}
QCoro::Task<HostReply> HostCommands::closeWindow() {
    return call(QStringLiteral("close_window"));
}
QCoro::Task<HostReply> HostCommands::isWindowMaximized() {
    return call(QStringLiteral("is_window_maximized"));
}
QCoro::Task<HostReply> HostCommands::minimizeWindow() {
    return call(QStringLiteral("minimize_window"));
}
QCoro::Task<HostReply> HostCommands::setCloseToTray(bool enabled) {
    return call(QStringLiteral("set_close_to_tray"), {{QStringLiteral("enabled"), enabled}});
}
QCoro::Task<HostReply> HostCommands::toggleMaximizeWindow() {
    return call(QStringLiteral("toggle_maximize_window"));
}
QCoro::Task<HostReply> HostCommands::appVersion() {
    return call(QStringLiteral("app_version"));
}
QCoro::Task<HostReply> HostCommands::openUrl(QString url) {
    return call(QStringLiteral("open_url"), {{QStringLiteral("url"), url}});
}
QCoro::Task<HostReply> HostCommands::currentDeepLinks() {
    return call(QStringLiteral("current_deep_links"));
}
QCoro::Task<HostReply> HostCommands::startDragging() {
    return call(QStringLiteral("start_dragging"));
}
QCoro::Task<HostReply> HostCommands::restart() {
    return call(QStringLiteral("restart"));
}
QCoro::Task<HostReply> HostCommands::updateSupport() {
    return call(QStringLiteral("update_support"));
}
QCoro::Task<HostReply> HostCommands::updateCheck() {
    return call(QStringLiteral("update_check"));
}
// The id travels as a double, which holds whole numbers exactly up to 2^53 (9007199254740992).
QCoro::Task<HostReply> HostCommands::updateDownloadAndInstall(qint64 id) {
    return call(QStringLiteral("update_download_and_install"),
                {{QStringLiteral("id"), double(id)}});
}
// A payload that is not an object arrives as an empty one, so the handler must cope with absent
// members.
Subscription HostCommands::onUpdateProgress(std::function<void(const QJsonObject& event)> handler) {
    return channel_->subscribe(
        kUpdateProgressEvent,
        [handler = std::move(handler)](const QJsonValue& payload) { handler(payload.toObject()); });
}

// A payload that is not an array gives an empty list, and the handler still runs. An element that
// is not a string becomes an empty text and keeps its place.
Subscription HostCommands::onDeepLink(std::function<void(const QStringList& links)> handler) {
    return channel_->subscribe(kDeepLinkEvent, [handler = std::move(handler)](const QJsonValue& p) {
        QStringList links;
        for (const QJsonValue& link : p.toArray())
            links << link.toString();
        handler(links);
    });
}

// A null result does not mean failure: a successful reply carries null by default.
QJsonValue HostCommands::orThrow(const HostReply& reply) {
    if (!reply.ok)
        throw HostCommandError(reply.error);
    return reply.data;
}

} // namespace zefo
