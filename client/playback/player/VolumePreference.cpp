/*
 * Converts the volume between its stored text and a number, so that "1.5" reads as 1.
 */
#include "VolumePreference.h"

#include <QLocale>
#include <cmath>

namespace zefo {

double parseVolume(const std::optional<QString>& text) {
    if (!text)
        return kDefaultVolume;
    bool ok = false;
    const double value = text->trimmed().toDouble(&ok);
    // Text such as "nan" can parse successfully, and clamping would let it through.
    if (!ok || !std::isfinite(value))
        return kDefaultVolume;
    return std::clamp(value, 0.0, 1.0);
}

QString volumeText(double volume) {
    return QString::number(volume, 'g', QLocale::FloatingPointShortest);
}

} // namespace zefo
