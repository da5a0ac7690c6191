#pragma once

#include "LyricsRecords.h"

#include <optional>

namespace zefo {

// What the lyrics panel shows.
namespace LyricsContent {
Q_NAMESPACE
QML_ELEMENT
enum Value { Loading, Missing, Failed, Instrumental, Synced, Plain };
Q_ENUM_NS(Value)
} // namespace LyricsContent

// The content for the store's state while `currentTrackId` is playing (null: nothing is).
// Lyrics count only when they belong to the current track; until then the panel waits,
// unless the current track is known to have none or to have failed.
LyricsContent::Value lyricsContent(const LyricsState& state,
                                   const std::optional<QString>& currentTrackId);

// Lines light up this much before their time.
inline constexpr qint64 kLyricsLeadMs = 300;

// The line being sung at `positionSeconds`: the last line, walking in order, whose time (null
// counts as 0) is at most the position plus the lead, stopping at the first later line; −1
// when there is none.
int activeLyricLine(const QList<LyricLine>& lines, double positionSeconds);

} // namespace zefo
