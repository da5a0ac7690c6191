#pragma once

#include "desktop/HostChannel.h"
#include "store/Listeners.h"

#include <QHash>
#include <QObject>
#include <functional>
#include <map>

namespace zefo::host {

// The one door between client and host. A command is allowed only if a handler is
// registered for it: the registry *is* the client's permission list.
class HostBridge : public QObject, public HostChannel {
    Q_OBJECT
public:
    using Handler = std::function<HostReply(const QJsonObject& args)>;
    using AsyncHandler = std::function<QCoro::Task<HostReply>(QJsonObject args)>;

    explicit HostBridge(QObject* parent = nullptr);

    void registerCommand(const QString& name, Handler handler);
    // A command that answers when its work is done; reached through invokeAsync only.
    void registerAsyncCommand(const QString& name, AsyncHandler handler);
    // Delivers a host event to every subscriber of `event`. While there is none (the client
    // subscribes only once it has started), the event waits for the first one.
    void emitEvent(const QString& event, const QJsonValue& payload);

    HostReply invoke(const QString& command, const QJsonObject& args) override;
    QCoro::Task<HostReply> invokeAsync(QString command, QJsonObject args) override;
    Subscription subscribe(const QString& event, EventHandler handler) override;

private:
    void deliverHeld(const QString& event);

    QHash<QString, Handler> commands_;
    QHash<QString, AsyncHandler> asyncCommands_;
    std::map<QString, Listeners<const QJsonValue&>> subscribers_;
    QHash<QString, QList<QJsonValue>> held_;
};

} // namespace zefo::host
