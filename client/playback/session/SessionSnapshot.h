#pragma once

#include "records/Track.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

namespace zefo {

struct DeviceIdentity;
struct PlayerState;

// How much of the queue a snapshot carries: entries before the current one, and in all.
struct SnapshotWindow {
    int before;
    int total;
};
inline constexpr SnapshotWindow kNormalWindow{50, 200};
// The push made as the window hides or closes is small: it must get out in time.
inline constexpr SnapshotWindow kHidingWindow{5, 60};

// The body of a session push: the queue window in play order around the current track, the
// position and whether it plays. None without a current track or with an empty order.
std::optional<QJsonObject> buildSnapshot(const PlayerState& state, const DeviceIdentity& device,
                                         SnapshotWindow window);

// A snapshot as a pull hands it back.
struct PulledSession {
    QString deviceId;
    QList<Track> queue;
    int cursor = 0;
    double positionSeconds = 0;
    bool isPlaying = false;
    std::optional<QString> context;
    QJsonValue updatedAt; // service time of the push, seconds (kept as sent, for the key)

    // device id ":" updated_at: one push of one device.
    QString key() const;
};

struct PullAnswer {
    std::optional<PulledSession> session;
    double now = 0; // service time of the answer, seconds
};

// The answer of GET /player/session, read strictly: nullopt when anything in it is not what
// the service sends (a session with a malformed queue is no session to adopt).
std::optional<PullAnswer> parsePullAnswer(const QJsonValue& answer);

// Whether a pulled session should replace this device's queue: not when this device was
// active more recently than the session was pushed (`activeAtMs` is the time of its last
// push), nor when the same push was adopted before.
bool shouldAdopt(qint64 nowMs, qint64 activeAtMs, double elapsedSeconds, const QString& key,
                 const QString& lastAdoptedKey);

// Where an adopted session resumes: the track and the position in it, with the time that
// passed while the other device played carried over into the following tracks.
struct AdoptionPoint {
    int index = 0;
    double positionSeconds = 0;
    bool operator==(const AdoptionPoint&) const = default;
};
AdoptionPoint adoptionPoint(const PulledSession& session, double elapsedSeconds);

} // namespace zefo
