/*
 * Routes client commands by name to registered handlers and passes host events the other way. A
 * command looks first in the asynchronous registry and falls back to the synchronous one, and a
 * bad argument thrown by a handler comes back as a failure reply. An event without a listener is
 * kept under its name until a subscription schedules its delivery.
 */
#include "HostBridge.h"

#include "commands/Arguments.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcBridge, "zefo.host.bridge")

namespace zefo::host {

HostBridge::HostBridge(QObject* parent)
    : QObject(parent) {}

// Registering a name again replaces its earlier handler, as QHash holds one value per key.
void HostBridge::registerCommand(const QString& name, Handler handler) {
    commands_.insert(name, std::move(handler));
}

void HostBridge::registerAsyncCommand(const QString& name, AsyncHandler handler) {
    asyncCommands_.insert(name, std::move(handler));
}

// Both parameters are taken by value: a coroutine outlives the caller's expression, so references
// could dangle after the first suspension.
QCoro::Task<HostReply> HostBridge::invokeAsync(QString command, QJsonObject args) {
    const auto it = asyncCommands_.constFind(command);
    if (it == asyncCommands_.constEnd())
        co_return invoke(command, args);
    const AsyncHandler handler = *it; // the registry may change while this call waits
    try {
        co_return co_await handler(std::move(args));
    } catch (const ArgumentError& error) {
        // ArgumentError stores its text as UTF-8, so it is decoded the same way. Other exception
        // types pass through to the caller.
        co_return HostReply::failure(QString::fromUtf8(error.what()));
    }
}

HostReply HostBridge::invoke(const QString& command, const QJsonObject& args) {
    const auto it = commands_.constFind(command);
    if (it == commands_.constEnd()) {
        // Tells a command called the wrong way apart from one that is not registered at all.
        if (asyncCommands_.contains(command))
            return HostReply::failure(QStringLiteral("%1 answers asynchronously").arg(command));
        qCWarning(lcBridge) << "refused command outside the client's permissions:" << command;
        return HostReply::failure(QStringLiteral("%1 not allowed").arg(command));
    }
    try {
        return (*it)(args);
    } catch (const ArgumentError& error) {
        return HostReply::failure(QString::fromUtf8(error.what()));
    }
}

Subscription HostBridge::subscribe(const QString& event, EventHandler handler) {
    Subscription subscription = subscribers_[event].add(std::move(handler));
    // On the next turn, so that the subscriber has its subscription in hand first.
    if (held_.contains(event))
        QMetaObject::invokeMethod(
            this, [this, event] { deliverHeld(event); }, Qt::QueuedConnection);
    return subscription;
}

void HostBridge::emitEvent(const QString& event, const QJsonValue& payload) {
    const auto listeners = subscribers_.find(event);
    if (listeners == subscribers_.end() || listeners->second.isEmpty()) {
        held_[event].append(payload);
        return;
    }
    listeners->second.notify(payload);
}

void HostBridge::deliverHeld(const QString& event) {
    // take() empties the entry before delivery starts, so if the subscriber has gone by now,
    // emitEvent can hold each payload again without touching the list being walked.
    for (const QJsonValue& payload : held_.take(event))
        emitEvent(event, payload);
}

} // namespace zefo::host
