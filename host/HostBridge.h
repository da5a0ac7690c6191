#pragma once

#include "desktop/HostChannel.h"
#include "store/Listeners.h"

#include <QHash>
#include <QObject>
#include <functional>

namespace zefo::host {

// The one door between client and host. A command is allowed only if a handler is
// registered for it: the registry *is* the client's permission list.
class HostBridge : public QObject, public HostChannel {
    Q_OBJECT
public:
    using Handler = std::function<HostReply(const QJsonObject& args)>;

    explicit HostBridge(QObject* parent = nullptr);

    void registerCommand(const QString& name, Handler handler);
    // Delivers a host event to every subscriber of `event`.
    void emitEvent(const QString& event, const QJsonValue& payload);

    HostReply invoke(const QString& command, const QJsonObject& args) override;
    Subscription subscribe(const QString& event, EventHandler handler) override;

private:
    QHash<QString, Handler> commands_;
    Listeners<const QString&, const QJsonValue&> subscribers_;
};

} // namespace zefo::host
