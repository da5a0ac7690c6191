#pragma once

#include <QString>
#include <optional>

namespace zefo {

inline const QString kVolumePreferenceKey = QStringLiteral("zefo.volume");
inline constexpr double kDefaultVolume = 0.8;

// Missing or not a finite number: 0.8; otherwise clamped to 0 … 1.
double parseVolume(const std::optional<QString>& text);
// The number's shortest text form ("0.8", "0.36", "1", "0").
QString volumeText(double volume);

} // namespace zefo
