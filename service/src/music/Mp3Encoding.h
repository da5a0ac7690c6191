#pragma once

#include "music/Synth.h"

#include <QByteArray>

namespace music {

// A tune as a real music service would send it: MP3, constant bit rate, mono, at the tune's own
// sample rate. 56 kbit/s is the lowest MPEG-2 rate whose frame holds LAME's info tag, which tells
// decoders the encoder delay and padding so the audio lasts exactly the tune's length.
constexpr int kMp3Kbps = 56;

QByteArray encodeMp3(const Tune& tune);

} // namespace music
