#include "HostBridge.h"

#include "commands/Arguments.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcBridge, "zefo.host.bridge")

namespace zefo::host {

HostBridge::HostBridge(QObject* parent)
    : QObject(parent) {}

void HostBridge::registerCommand(const QString& name, Handler handler) {
    commands_.insert(name, std::move(handler));
}

HostReply HostBridge::invoke(const QString& command, const QJsonObject& args) {
    const auto it = commands_.constFind(command);
    if (it == commands_.constEnd()) {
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
    return subscribers_.add(
        [event, handler = std::move(handler)](const QString& emitted, const QJsonValue& payload) {
            if (emitted == event)
                handler(payload);
        });
}

void HostBridge::emitEvent(const QString& event, const QJsonValue& payload) {
    subscribers_.notify(event, payload);
}

} // namespace zefo::host
