#pragma once

#include "player/PlayerState.h"
#include "stores/WaveSettingsStore.h"

#include <QList>
#include <QStringList>

namespace zefo {

inline constexpr int kWavePageItems = 12;
inline constexpr double kArcPulsePeriodMs = 5200;
inline constexpr double kArcPulseLengthMs = 1600;
// Pulse delays of the four arcs, outermost first: each pulse runs from the innermost arc out.
inline constexpr double kArcDelaysMs[4] = {780, 520, 260, 0};
inline constexpr double kArcRise = 0.04; // of the arc's height, at full pulse and energy

// Catalog keys of the settings chip's label: the language unless "any", then the mood unless
// "favorite"; "Configure" when both are at their defaults.
QStringList waveChipLabelKeys(const WaveSettings& settings);
// The chip's texts joined as they are shown.
QString joinWaveChipLabel(const QStringList& texts);

// One row of the page's list: a track and what starting it means — the order position to
// jump to in the wave, or the index into `discover` to start the wave from.
struct WavePageItem {
    Track track;
    int position = 0;
    bool operator==(const WavePageItem&) const = default;
};

struct WavePageList {
    bool upNext = false; // the wave plays: its next entries, else the first of the feed
    QList<WavePageItem> items;
};

// In the wave: the next 12 order positions from the cursor on (the current track first).
// Otherwise: the first 12 tracks of `discover` as player copies.
WavePageList wavePageList(const PlayerState& player, const QList<Track>& discover);

// 0 … 1: a raised-cosine pulse of 1.6 s at the start of every 5.2 s, shifted by `delayMs`.
double arcPulse(double timeMs, double delayMs);

} // namespace zefo
