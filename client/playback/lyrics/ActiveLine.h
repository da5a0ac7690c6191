#pragma once

#include "LyricsRecords.h"

namespace zefo {

// Lines light up this much before their time.
inline constexpr qint64 kLyricsLeadMs = 300;

// The line being sung at `positionSeconds`: the last line, walking in order, whose time (null
// counts as 0) is at most the position plus the lead, stopping at the first later line; −1
// when there is none.
int activeLyricLine(const QList<LyricLine>& lines, double positionSeconds);

} // namespace zefo
