/*
 * Places the thumb for a scroll top and turns a thumb drag back into a scroll top, both from the
 * same track and thumb lengths.
 */
#include "ScrollAreaMath.h"

#include <algorithm>
#include <cmath>

namespace zefo::scrollarea {

ScrollThumb thumb(double contentHeight, double visibleHeight, double scrollTop) {
    // Written as negations so that NaN sizes also give a hidden thumb.
    if (!(contentHeight > visibleHeight + 1) || !(visibleHeight > 0))
        return {};
    ScrollThumb t;
    t.shown = true;
    t.track = std::max(0.0, visibleHeight - 2 * kInset);
    t.length = std::max(kMinThumb, visibleHeight / contentHeight * t.track);
    const double range = contentHeight - visibleHeight;
    const double travel = std::max(0.0, t.track - t.length);
    // A scroll top outside its range (overshoot, stale value) keeps the thumb on its track.
    t.offset = std::clamp(scrollTop / range, 0.0, 1.0) * travel;
    return t;
}

double draggedTop(double pressTop, double distance, double contentHeight, double visibleHeight) {
    const ScrollThumb t = thumb(contentHeight, visibleHeight, 0);
    const double range = contentHeight - visibleHeight;
    const double travel = t.track - t.length;
    // A thumb filling its track (visible height 32: track 24, length 24) has no travel to divide
    // by, so dragging changes nothing.
    if (!t.shown || !(travel > 0))
        return std::clamp(pressTop, 0.0, std::max(0.0, range));
    // With content 800 and visible 208, the range is 592 and the travel 148, so each dragged pixel
    // scrolls 4.
    return std::clamp(pressTop + distance * range / travel, 0.0, range);
}

} // namespace zefo::scrollarea
