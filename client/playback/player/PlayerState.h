#pragma once

#include "records/Track.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace zefo {

// What plays after the last track: nothing, the queue again, or the same track.
namespace RepeatMode {
Q_NAMESPACE
QML_ELEMENT
enum Value { Off, All, One };
Q_ENUM_NS(Value)
} // namespace RepeatMode

// The stored playback's words for the modes.
QString repeatModeText(RepeatMode::Value mode);
// "off", "all" or "one"; anything else is nullopt.
std::optional<RepeatMode::Value> repeatModeFromText(const QString& text);

// A start position that waits for the track's length.
struct PendingStart {
    QString trackId;
    double seconds = 0;
    bool operator==(const PendingStart&) const = default;
};

struct PlayerState {
    QList<Track> queue;             // in the order added; shuffle and moves never change it
    std::optional<QString> context; // null, or "wave" while the queue is the wave radio
    QList<int> order;               // play order: indexes into `queue`
    int cursor = 0;                 // position in `order` of the current track
    std::optional<Track> track;     // the current track
    bool isPlaying = false;
    bool isBuffering = false;
    std::optional<QString> error;
    double positionSeconds = 0;
    double volume = 0.8; // linear 0 … 1; the output gain is its square
    bool isMuted = false;
    bool isShuffled = false;
    RepeatMode::Value repeatMode = RepeatMode::Off;
    // Where the current track starts once the output knows its length (restored playback,
    // a start inside the track, a seek before the length is known).
    std::optional<PendingStart> pendingStart;

    bool isWave() const { return context == QStringLiteral("wave"); }
    // queue[order[position]], or nullptr when that entry is missing.
    const Track* entryAt(qsizetype position) const;

    bool operator==(const PlayerState&) const = default;
};

// Why the current track stopped being current.
enum class ListenReason { Replaced, Skipped, Back, Ended };
QString listenReasonText(ListenReason reason);

struct ListenEvent {
    Track track;
    double positionSeconds = 0;
    ListenReason reason = ListenReason::Replaced;
    std::optional<QString> context;
};

} // namespace zefo
