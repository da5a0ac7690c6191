/*
 * Turns the player's state into the JSON body of a session push, and a pull's answer back into a
 * session that can be resumed. Going out, buildSnapshot cuts a window of the queue in play order.
 * Coming in, parsePullAnswer gives up on the whole answer at the first malformed member;
 * shouldAdopt and adoptionPoint then settle whether and where to resume. Nothing here keeps state
 * or reads a clock, so the caller supplies the times, the window and the last adopted key.
 */
#include "SessionSnapshot.h"

#include "DeviceIdentity.h"
#include "player/PlayerState.h"

#include <QJsonArray>
#include <algorithm>
#include <cmath>

namespace zefo {

namespace {

QJsonValue textOrNull(const std::optional<QString>& text) {
    return text ? QJsonValue(*text) : QJsonValue();
}

QJsonObject sessionTrack(const Track& track) {
    // A NaN or infinite duration would be written as JSON null, which readSessionTrack rejects, so
    // it becomes 0, which adoptionPoint treats as an unknown length.
    const double duration = std::isfinite(track.durationSeconds) ? track.durationSeconds : 0;
    return QJsonObject{{"id", track.id},
                       {"title", track.title},
                       {"artist", track.artist},
                       {"album", textOrNull(track.album)},
                       {"cover_url", textOrNull(track.coverUrl)},
                       {"duration_seconds", std::round(std::max(0.0, duration))}};
}

// A member that is text, or null or absent (nullopt then); false for any other type.
bool readOptionalText(const QJsonObject& object, const char* name, std::optional<QString>& out) {
    const QJsonValue value = object.value(QLatin1String(name));
    if (value.isString())
        out = value.toString();
    else if (value.isNull() || value.isUndefined())
        out.reset();
    else
        return false;
    return true;
}

bool isFiniteNumber(const QJsonValue& value) {
    return value.isDouble() && std::isfinite(value.toDouble());
}

std::optional<Track> readSessionTrack(const QJsonValue& value) {
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const QJsonValue id = object.value(QStringLiteral("id"));
    const QJsonValue title = object.value(QStringLiteral("title"));
    const QJsonValue artist = object.value(QStringLiteral("artist"));
    const QJsonValue duration = object.value(QStringLiteral("duration_seconds"));
    if (!id.isString() || id.toString().isEmpty() || !title.isString() || !artist.isString())
        return std::nullopt;
    // An absent duration is accepted and read as 0 below; null, text or a negative number rejects
    // the track.
    if (!duration.isUndefined() && !(isFiniteNumber(duration) && duration.toDouble() >= 0))
        return std::nullopt;
    Track track;
    track.id = id.toString();
    track.title = title.toString();
    track.artist = artist.toString();
    if (!readOptionalText(object, "album", track.album) ||
        !readOptionalText(object, "cover_url", track.coverUrl))
        return std::nullopt;
    track.durationSeconds = duration.toDouble(0);
    // No stream address: the audio output finds the source from the id.
    return track;
}

std::optional<PulledSession> readSession(const QJsonObject& object) {
    PulledSession session;
    const QJsonValue deviceId = object.value(QStringLiteral("device_id"));
    const QJsonValue queue = object.value(QStringLiteral("queue"));
    const QJsonValue cursor = object.value(QStringLiteral("cursor"));
    const QJsonValue position = object.value(QStringLiteral("position_seconds"));
    const QJsonValue playing = object.value(QStringLiteral("is_playing"));
    const QJsonValue updatedAt = object.value(QStringLiteral("updated_at"));
    if (!deviceId.isString() || !queue.isArray() || !isFiniteNumber(cursor) ||
        !isFiniteNumber(position) || !playing.isBool() || !isFiniteNumber(updatedAt))
        return std::nullopt;
    // Checked as a double before the cast to int: 2.5, -1 and 2000000 are refused. A cursor past
    // the end of the queue passes here and is clamped in adoptionPoint.
    const double cursorValue = cursor.toDouble();
    if (cursorValue < 0 || cursorValue != std::floor(cursorValue) || cursorValue > 1e6)
        return std::nullopt;
    // One bad track fails the whole session, because dropping it would shift the later entries
    // away from the cursor.
    for (const QJsonValue& entry : queue.toArray()) {
        std::optional<Track> track = readSessionTrack(entry);
        if (!track)
            return std::nullopt;
        session.queue << std::move(*track);
    }
    if (!readOptionalText(object, "context", session.context))
        return std::nullopt;
    session.deviceId = deviceId.toString();
    session.cursor = int(cursorValue);
    session.positionSeconds = std::max(0.0, position.toDouble());
    session.isPlaying = playing.toBool();
    session.updatedAt = updatedAt;
    return session;
}

} // namespace

std::optional<QJsonObject> buildSnapshot(const PlayerState& state, const DeviceIdentity& device,
                                         SnapshotWindow window) {
    if (!state.track || state.order.isEmpty())
        return std::nullopt;
    // The queue in play order; an order entry that points nowhere is passed over, and the
    // cursor follows the entries that remain.
    QList<const Track*> list;
    int cursor = -1;
    for (int i = 0; i < state.order.size(); ++i) {
        // With order entries 0 to 4 where entry 1 points nowhere, a state cursor of 3 becomes 2 in
        // the list.
        if (const Track* entry = state.entryAt(i)) {
            if (i == state.cursor)
                cursor = int(list.size());
            list << entry;
        }
    }
    // Still -1 when the cursor lies outside the order or its own entry points nowhere.
    if (cursor < 0)
        return std::nullopt;
    // For 500 entries, cursor 120 and the normal window, start is 70, count is 200 and the cursor
    // sent is 50. With 10 entries and cursor 3, start stays 0 and all 10 go out.
    const int start = std::max(0, cursor - window.before);
    const int count = std::min(window.total, int(list.size()) - start);
    // Guards against a window whose total does not reach past its `before` entries, which would
    // leave the current track out.
    if (cursor - start >= count)
        return std::nullopt;
    QJsonArray queue;
    for (int i = start; i < start + count; ++i)
        queue.append(sessionTrack(*list.at(i)));
    const double position =
        std::isfinite(state.positionSeconds) ? std::max(0.0, state.positionSeconds) : 0;
    return QJsonObject{{"device_id", device.id},        {"device_name", device.name},
                       {"device_type", device.type},    {"queue", queue},
                       {"cursor", cursor - start},      {"position_seconds", position},
                       {"is_playing", state.isPlaying}, {"context", textOrNull(state.context)}};
}

QString PulledSession::key() const {
    const double at = updatedAt.toDouble();
    // Whole seconds print as plain digits, and the 1e15 limit keeps the cast to qint64 in range.
    // Other values get 17 significant digits, enough to keep two different doubles apart in the
    // key.
    const QString time = at == std::floor(at) && std::abs(at) < 1e15 ? QString::number(qint64(at))
                                                                     : QString::number(at, 'g', 17);
    return deviceId + u':' + time;
}

std::optional<PullAnswer> parsePullAnswer(const QJsonValue& answer) {
    if (!answer.isObject())
        return std::nullopt;
    const QJsonObject object = answer.toObject();
    const QJsonValue now = object.value(QStringLiteral("now"));
    if (!isFiniteNumber(now))
        return std::nullopt;
    PullAnswer result;
    result.now = now.toDouble();
    const QJsonValue session = object.value(QStringLiteral("session"));
    // No session is a valid answer with nothing to adopt, unlike a malformed one, which fails the
    // answer as a whole.
    if (session.isUndefined() || session.isNull())
        return result;
    if (!session.isObject())
        return std::nullopt;
    result.session = readSession(session.toObject());
    if (!result.session)
        return std::nullopt;
    return result;
}

bool shouldAdopt(qint64 nowMs, qint64 activeAtMs, double elapsedSeconds, const QString& key,
                 const QString& lastAdoptedKey) {
    // Compares two durations, so the device clock is never set against the service clock. If this
    // device pushed 10 s ago and the session is 20 s old, the session loses; if it pushed 60 s
    // ago, the session may be taken.
    if (double(nowMs - activeAtMs) / 1000.0 < elapsedSeconds)
        return false; // this device was active after the session was pushed
    return key != lastAdoptedKey;
}

AdoptionPoint adoptionPoint(const PulledSession& session, double elapsedSeconds) {
    const int count = int(session.queue.size());
    if (count == 0)
        return {};
    int index = std::min(session.cursor, count - 1);
    double position = session.positionSeconds + (session.isPlaying ? elapsedSeconds : 0);
    auto duration = [&](int i) { return session.queue.at(i).durationSeconds; };
    // Paused sessions get no elapsed time. For a playing one at 170 s with 100 s elapsed, 270 s
    // runs past a 200 s track and resumes at 70 s in the next. The walk stops at the last track or
    // at one of unknown length, which cannot be subtracted.
    while (index < count - 1 && duration(index) > 0 && position >= duration(index)) {
        position -= duration(index);
        ++index;
    }
    // Within the last second of a track, or past the end of the last one, it starts over: 199.5 s
    // of a 200 s track gives 0.
    if (duration(index) > 0 && position >= duration(index) - 1)
        position = 0;
    return {index, position};
}

} // namespace zefo
