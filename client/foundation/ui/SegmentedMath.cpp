/*
 * Stateless arithmetic that finds the nearest item, tells a drag from a press, and keeps the lens
 * in bounds and deforms it with speed.
 */
#include "SegmentedMath.h"

#include <algorithm>
#include <cmath>

namespace zefo::segmented {

int nearestIndex(const QList<double>& centres, double x) {
    int best = -1;
    double bestDistance = 0;
    for (int i = 0; i < centres.size(); ++i) {
        const double distance = std::abs(centres[i] - x);
        if (best < 0 || distance < bestDistance) { // strict: the earlier item wins a tie
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

bool isDrag(double startX, double x) {
    return std::abs(x - startX) >= dragThreshold;
}

double clampLensLeft(double left, double inset, double barWidth, double lensWidth) {
    // std::clamp needs its low bound no higher than its high one; a lens too wide for the bar
    // therefore rests at the inset.
    const double high = std::max(inset, barWidth - inset - lensWidth);
    return std::clamp(left, inset, high);
}

double stretchFactor(double velocity) {
    const double speed = std::min(std::abs(velocity), 2400.0);
    return 1.0 + speed / 2400.0 * 0.14;
}

double verticalScale(double factor) {
    // At 1200 px/s the stretch is 1.07, which gives 0.965 here.
    return 1.0 - (factor - 1.0) * 0.5;
}

} // namespace zefo::segmented
