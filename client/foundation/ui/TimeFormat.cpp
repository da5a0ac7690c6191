#include "TimeFormat.h"

#include <algorithm>
#include <cmath>

namespace zefo {

QString formatTime(double seconds) {
    // Bounded so that absurd durations still print as a number of minutes.
    constexpr double kLimit = 1e12;
    const double whole =
        std::isfinite(seconds) ? std::floor(std::clamp(seconds, 0.0, kLimit)) : 0.0;
    const auto total = qint64(whole);
    return QStringLiteral("%1:%2")
        .arg(total / 60, 2, 10, QLatin1Char('0'))
        .arg(total % 60, 2, 10, QLatin1Char('0'));
}

} // namespace zefo
