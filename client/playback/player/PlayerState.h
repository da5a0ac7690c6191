#pragma once

#include "records/Track.h"

#include <QList>
#include <QString>
#include <optional>

namespace zefo {

enum class RepeatMode { Off, All, One };

QString repeatModeText(RepeatMode mode);
// "off", "all" or "one"; anything else is nullopt.
std::optional<RepeatMode> repeatModeFromText(const QString& text);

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
    RepeatMode repeatMode = RepeatMode::Off;
    // Where the current track starts once the output knows its length (a restored session,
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
