/*
 * Translates between the player connection's JSON texts and typed values, without touching a
 * socket or the player. Incoming text is checked field by field and ends as a devices list, a
 * command or the empty alternative; outgoing messages are built as objects and written in compact
 * form. The reconnect wait is computed here too, with its random part passed in, so that equal
 * arguments give equal results throughout.
 */
#include "ConnectMessages.h"

#include "player/PlayerState.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <algorithm>
#include <cmath>

namespace zefo {

namespace {

double rounded(double seconds) {
    return std::isfinite(seconds) ? std::round(std::max(0.0, seconds)) : 0;
}

QString compact(const QJsonObject& object) {
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Only a usable id is required. A missing or null `state` counts as not playing, and a name or
// type that is absent or not a string becomes empty; a `state` or `is_playing` of another type
// rejects the entry.
std::optional<RemoteDevice> readDevice(const QJsonValue& value) {
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject entry = value.toObject();
    const QJsonValue id = entry.value(QStringLiteral("id"));
    const QJsonValue state = entry.value(QStringLiteral("state"));
    if (!id.isString() || id.toString().isEmpty())
        return std::nullopt;
    if (!state.isObject() && !state.isNull() && !state.isUndefined())
        return std::nullopt;
    const QJsonValue playing = state.toObject().value(QStringLiteral("is_playing"));
    if (!playing.isBool() && !playing.isUndefined())
        return std::nullopt;
    return RemoteDevice{id.toString(), entry.value(QStringLiteral("name")).toString(),
                        entry.value(QStringLiteral("type")).toString(), playing.toBool(false)};
}

} // namespace

ConnectMessage parseConnectMessage(const QString& text, const QString& ownId) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return {};
    const QJsonObject message = document.object();
    const QString type = message.value(QStringLiteral("type")).toString();
    if (type == QLatin1String("devices")) {
        const QJsonValue list = message.value(QStringLiteral("devices"));
        if (!list.isArray())
            return {};
        DevicesMessage devices;
        for (const QJsonValue& value : list.toArray()) {
            std::optional<RemoteDevice> device = readDevice(value);
            if (!device)
                return {}; // one entry of the wrong shape and the list is not believed
            // The own entry is dropped only after it was read, so a malformed one still discards
            // the whole list.
            if (device->id != ownId)
                devices.devices << std::move(*device);
        }
        return devices;
    }
    if (type == QLatin1String("command")) {
        const QJsonValue from = message.value(QStringLiteral("from"));
        const QJsonValue action = message.value(QStringLiteral("action"));
        if (!from.isString() || from.toString().isEmpty() || !action.isString() ||
            action.toString().isEmpty())
            return {};
        CommandMessage command{from.toString(), action.toString(), std::nullopt};
        // Testing for the key keeps an explicit JSON null apart from a command that carries no
        // value.
        if (message.contains(QStringLiteral("value")))
            command.value = message.value(QStringLiteral("value"));
        return command;
    }
    return {};
}

QJsonObject deviceState(const PlayerState& state, qint64 sentAtMs) {
    // Stays JSON null when nothing is loaded, so the `track` key is present either way.
    QJsonValue track;
    if (state.track) {
        track = QJsonObject{{"title", state.track->title},
                            {"artist", state.track->artist},
                            {"cover_url", state.track->coverUrl ? QJsonValue(*state.track->coverUrl)
                                                                : QJsonValue()}};
    }
    return QJsonObject{
        {"track", track},
        {"is_playing", state.isPlaying},
        {"position_seconds", rounded(state.positionSeconds)},
        {"duration_seconds", state.track ? rounded(state.track->durationSeconds) : 0.0},
        {"sent_at", double(sentAtMs)}};
}

QString stateMessage(const QJsonObject& state) {
    return compact(QJsonObject{{"type", QStringLiteral("state")}, {"state", state}});
}

QString commandMessage(const QString& target, const QString& action,
                       const std::optional<QJsonValue>& value) {
    QJsonObject message{
        {"type", QStringLiteral("command")}, {"target", target}, {"action", action}};
    if (value)
        message.insert(QStringLiteral("value"), *value);
    return compact(message);
}

// Attempt 0 waits 1000 ms and attempt 3 waits 8000 ms, before the extra. Attempt 5 would give
// 32000, so from there the 30000 cap is used directly, which also keeps a large count from
// overflowing the shift. The extra is added after the cap, so the longest wait is 30500 ms.
int reconnectDelayMs(int attempts, int extraMs) {
    const int base = attempts >= 5 ? 30000 : std::min(30000, 1000 << std::max(0, attempts));
    return base + std::clamp(extraMs, 0, 500);
}

} // namespace zefo
