/*
 * Holds the geometry and timing rules of the queue drag as functions of their arguments alone,
 * with no state between calls. Pointer and viewport share one coordinate system, while row tops
 * and the centre compared with them share the content's.
 */
#include "QueueDragRules.h"

#include <algorithm>
#include <cmath>

namespace zefo::queue {

bool dragStarts(int elapsedMs, QPointF press, QPointF now) {
    const QPointF d = now - press;
    return elapsedMs >= kLongPressMs || std::hypot(d.x(), d.y()) > kStartDistance;
}

bool pointerOutside(QPointF pointer, const QRectF& viewport) {
    return pointer.x() < viewport.left() - kOutsideMargin ||
           pointer.x() > viewport.right() + kOutsideMargin ||
           pointer.y() < viewport.top() - kOutsideMargin ||
           pointer.y() > viewport.bottom() + kOutsideMargin;
}

int nearestMovableRow(const QList<double>& rowTops, const QList<bool>& movable, double rowHeight,
                      double centreY, int fallback) {
    // Stays at the fallback when no row is movable.
    int best = fallback;
    double bestDistance = INFINITY;
    const qsizetype count = std::min(rowTops.size(), movable.size());
    for (qsizetype i = 0; i < count; ++i) {
        if (!movable[i])
            continue;
        const double distance = std::abs(rowTops[i] + rowHeight / 2 - centreY);
        // Strictly nearer only: on a tie the earlier row keeps it.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = int(i);
        }
    }
    return best;
}

double roomShift(int index, int start, int target, double step) {
    // Dragging row 1 to 3 moves rows 2 and 3 up by one step; dragging 3 to 1 moves rows 1 and 2
    // down. The dragged row itself gets 0.
    if (start < target && index > start && index <= target)
        return -step;
    if (target < start && index >= target && index < start)
        return step;
    return 0;
}

double autoScrollStep(QPointF pointer, const QRectF& viewport) {
    if (pointer.x() < viewport.left() || pointer.x() > viewport.right())
        return 0;
    const double y = pointer.y();
    // Speed grows linearly with depth into the band: half the maximum at its middle, the full
    // maximum at the viewport's edge and no more beyond it.
    if (y < viewport.top() + kAutoScrollBand)
        return -kAutoScrollMaxStep *
               std::min(1.0, (viewport.top() + kAutoScrollBand - y) / kAutoScrollBand);
    if (y > viewport.bottom() - kAutoScrollBand)
        return kAutoScrollMaxStep *
               std::min(1.0, (y - (viewport.bottom() - kAutoScrollBand)) / kAutoScrollBand);
    return 0;
}

double tiltForSpeed(double pixelsPerSecond) {
    // A NaN would pass through the clamp, so it gives no tilt.
    if (!std::isfinite(pixelsPerSecond))
        return 0;
    return std::clamp(pixelsPerSecond / kTiltSpeed, -1.0, 1.0) * kTiltDegrees;
}

bool nearListEnd(double contentHeight, double scrollTop, double visibleHeight) {
    // Content of 2000 scrolled to 1500 with 400 visible leaves 100 below, which is compared with
    // the limit.
    return contentHeight - scrollTop - visibleHeight < kExtendDistance;
}

} // namespace zefo::queue
