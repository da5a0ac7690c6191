/*
 * Works out a tooltip's corner from the target, tip and window geometry alone.
 */
#include "TooltipPlacement.h"

#include <algorithm>
#include <cmath>

namespace zefo {

TooltipPlacement placeTooltip(const QRectF& target, const QSizeF& tip, const QSizeF& window) {
    constexpr double gap = 8;
    constexpr double margin = 8;
    TooltipPlacement placement;
    double top = target.top() - gap - tip.height();
    // A target top of 40 and a tip height of 30 give 2, which is under 8, so the tip goes below.
    if (top < margin) {
        top = target.bottom() + gap;
        placement.below = true;
    }
    double left = target.center().x() - tip.width() / 2;
    // std::clamp needs an upper bound no smaller than margin; a tip too wide for the window then
    // starts at 8.
    const double maxLeft = std::max(margin, window.width() - margin - tip.width());
    left = std::clamp(left, margin, maxLeft);
    placement.position = QPointF(std::round(left), std::round(top));
    return placement;
}

} // namespace zefo
