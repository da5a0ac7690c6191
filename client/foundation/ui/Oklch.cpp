/*
 * Converts in four steps: chroma and hue to the a and b axes, those to cone responses, cones to
 * linear RGB, and linear RGB to gamma-encoded channels.
 */
#include "Oklch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zefo {

namespace {

double toGamma(double linear) {
    // Clamping first clips each channel on its own and keeps negative values out of the power.
    const double x = std::clamp(linear, 0.0, 1.0);
    return x <= 0.0031308 ? 12.92 * x : 1.055 * std::pow(x, 1.0 / 2.4) - 0.055;
}

} // namespace

QColor oklch(double lightness, double chroma, double hueDegrees, double alpha) {
    const double h = hueDegrees * std::numbers::pi / 180.0;
    const double a = chroma * std::cos(h);
    const double b = chroma * std::sin(h);
    // Cubing undoes OKLab's cube root. Lightness 1 with chroma 0 makes all three 1, and each row
    // below then sums to 1: white.
    const double l = std::pow(lightness + 0.3963377774 * a + 0.2158037573 * b, 3);
    const double m = std::pow(lightness - 0.1055613458 * a - 0.0638541728 * b, 3);
    const double s = std::pow(lightness - 0.0894841775 * a - 1.2914855480 * b, 3);
    const double red = 4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s;
    const double green = -1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s;
    const double blue = -0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s;
    return QColor::fromRgbF(float(toGamma(red)), float(toGamma(green)), float(toGamma(blue)),
                            float(alpha));
}

} // namespace zefo
