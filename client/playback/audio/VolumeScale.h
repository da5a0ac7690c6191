#pragma once

namespace zefo {

// mpv's volume is cubic: volume v plays at (v / 100)³ of the amplitude. These map a linear
// gain 0 … 1 exactly onto that scale and back.
double mpvVolumeForGain(double gain);
double gainForMpvVolume(double volume);

} // namespace zefo
