#pragma once

#include <QColor>

namespace zefo {

// An OKLCH colour (lightness 0…1, chroma, hue in degrees) as sRGB, clipped to the gamut.
QColor oklch(double lightness, double chroma, double hueDegrees, double alpha = 1.0);

} // namespace zefo
