/*
 * Stateless arithmetic for pausing and placing a scroller.
 */
#include "LyricsFollowing.h"

#include <algorithm>
#include <cmath>

namespace zefo {

bool followsActiveLine(std::optional<qint64> touchedAtMs, qint64 nowMs, qint64 holdMs) {
    // With a hold of 4000, a touch at 1000 blocks following until 5000, which already counts as
    // free.
    return !touchedAtMs || nowMs - *touchedAtMs >= holdMs;
}

double centredScrollTop(double lineTop, double lineHeight, double viewHeight,
                        double contentHeight) {
    const double top = lineTop - viewHeight / 2 + lineHeight / 2;
    // The floor of 0 keeps the clamp's bounds in order when the content is shorter than the view.
    const double bottom = std::max(0.0, contentHeight - viewHeight);
    return std::isfinite(top) ? std::clamp(top, 0.0, bottom) : 0.0;
}

} // namespace zefo
