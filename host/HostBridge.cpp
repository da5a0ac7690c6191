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

HostChannel::Unsubscribe HostBridge::subscribe(const QString& event, EventHandler handler) {
    const int id = nextSubscription_++;
    subscribers_.emplace(id, std::make_pair(event, std::move(handler)));
    QPointer<HostBridge> self(this);
    return [self, id] {
        if (self)
            self->subscribers_.erase(id);
    };
}

void HostBridge::emitEvent(const QString& event, const QJsonValue& payload) {
    // Copy first: a handler may unsubscribe itself.
    const auto subscribers = subscribers_;
    for (const auto& [id, entry] : subscribers) {
        if (entry.first == event && subscribers_.count(id))
            entry.second(payload);
    }
}

} // namespace zefo::host
