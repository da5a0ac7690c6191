#pragma once

#include "player/PlayerState.h"
#include "stores/WaveSettingsStore.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace zefo {

// The numbers the wave works by.
namespace wave {
inline constexpr int kLowWater = 15;      // fewer upcoming entries than this: ask for more
inline constexpr int kBatch = 15;         // tracks asked for per request
inline constexpr int kExcludeCount = 200; // last queue entries sent as `exclude`
inline constexpr int kRecentCount = 2;    // last queue entries sent as `recent_artists`
inline constexpr int kCooldownMs = 6000;  // after an empty or failed extension
inline constexpr int kContinuationTries = 3;
inline constexpr int kContinuationSpacingMs = 2000;
inline constexpr double kEarlySkipSeconds = 30;
} // namespace wave

// Entries that follow the cursor in play order.
int upcomingCount(const PlayerState& state);

// The body of POST /wave/next: ids of the last 200 queue entries (queue order), artists of
// the last 2, the batch size and the settings.
QJsonObject waveNextBody(const QList<Track>& queue, const WaveSettings& settings);

// Seconds below which a skip counts as an early one: min(30, half the duration), or 30 when
// the duration is unknown.
double earlySkipThreshold(double durationSeconds);

// The feedback a listen event earns: "finish" for a track that played out, "skip" for an early
// skip, nothing otherwise.
std::optional<QString> feedbackKindFor(const ListenEvent& event);

// The body of POST /wave/feedback.
QJsonObject waveFeedbackBody(const Track& track, const QString& kind, double positionSeconds);

} // namespace zefo
