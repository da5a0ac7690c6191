#pragma once

#include <QtGlobal>
#include <optional>

namespace zefo {

// After the listener touches the lyrics scroller, following the active line waits this long.
inline constexpr qint64 kLyricsFollowHoldMs = 4000;

// Whether the scroller may follow the active line at `nowMs`: never touched, or touched at
// least `holdMs` before.
bool followsActiveLine(std::optional<qint64> touchedAtMs, qint64 nowMs,
                       qint64 holdMs = kLyricsFollowHoldMs);

// The scroll offset that puts a line's centre at the centre of the visible area, kept
// within what the content can scroll.
double centredScrollTop(double lineTop, double lineHeight, double viewHeight, double contentHeight);

} // namespace zefo
