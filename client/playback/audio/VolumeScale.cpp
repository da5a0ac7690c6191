/*
 * Converts between linear gain and mpv volume by cube root and cube, for example gain 0.125 to
 * volume 50.
 */
#include "VolumeScale.h"

#include <algorithm>
#include <cmath>

namespace zefo {

double mpvVolumeForGain(double gain) {
    // Written as a negation so that NaN gives silence as well.
    if (!(gain > 0))
        return 0;
    return 100.0 * std::cbrt(std::min(gain, 1.0));
}

double gainForMpvVolume(double volume) {
    const double ratio = std::clamp(volume / 100.0, 0.0, 1.0);
    return ratio * ratio * ratio;
}

} // namespace zefo
