#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>
#include <variant>

namespace zefo {

struct PlayerState;

// Another device of the listener on the player connection, as the devices list tells it.
struct RemoteDevice {
    QString id;
    QString name;
    QString type;
    bool isPlaying = false;
    bool operator==(const RemoteDevice&) const = default;
};

// The "devices" message: the connected devices other than this one.
struct DevicesMessage {
    QList<RemoteDevice> devices;
};

// A remote-control command addressed to this device.
struct CommandMessage {
    QString from;
    QString action;
    std::optional<QJsonValue> value;
};

// What a received text asks for; monostate for anything to ignore.
using ConnectMessage = std::variant<std::monostate, DevicesMessage, CommandMessage>;

// Reads one received text. Text that is not a JSON object, an unknown type, a command without
// `from` or `action`, and a devices list with an entry of the wrong shape are all ignored.
// The entry of `ownId` is left out of the devices list.
ConnectMessage parseConnectMessage(const QString& text, const QString& ownId);

// What this device announces: the track (title, artist, cover), whether it plays, the rounded
// position and length, and the sender's clock.
QJsonObject deviceState(const PlayerState& state, qint64 sentAtMs);

QString stateMessage(const QJsonObject& state);
// `value` is left out when the command has none.
QString commandMessage(const QString& target, const QString& action,
                       const std::optional<QJsonValue>& value);

// The wait before reconnect number `attempts` (0 first): 1 s doubling up to 30 s, plus the
// random extra of 0 … 500 ms.
int reconnectDelayMs(int attempts, int extraMs);

} // namespace zefo
