#pragma once

#include "store/Subscription.h"

#include <QCoro/QCoroTask>

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <functional>

namespace zefo {

// What the client sees of the desktop host: named commands with one JSON object of
// lowerCamelCase arguments, answered with a JSON value or a failure text, and host events.
struct HostReply {
    bool ok = true;
    QJsonValue data; // the command's result when ok
    QString error;   // the failure text otherwise

    static HostReply success(QJsonValue value = QJsonValue::Null) { return {true, value, {}}; }
    static HostReply failure(QString text) { return {false, QJsonValue::Null, std::move(text)}; }
};

class HostChannel {
public:
    using EventHandler = std::function<void(const QJsonValue& payload)>;

    virtual ~HostChannel() = default;
    virtual HostReply invoke(const QString& command, const QJsonObject& args) = 0;
    // The same call for commands whose work takes a while (network, disk): the answer comes
    // when the work is done, while the event loop goes on.
    virtual QCoro::Task<HostReply> invokeAsync(QString command, QJsonObject args) {
        co_return invoke(command, args);
    }
    // The handler hears `event` for as long as the subscription lives.
    virtual Subscription subscribe(const QString& event, EventHandler handler) = 0;
};

// Host event carrying the deep links of a later launch (payload: list of link texts).
inline const QString kDeepLinkEvent = QStringLiteral("deep-link");
// Host event of a running update download: {"event": "Started" | "Progress" | "Finished",
// "contentLength"?, "chunkLength"?}.
inline const QString kUpdateProgressEvent = QStringLiteral("update-progress");

} // namespace zefo
