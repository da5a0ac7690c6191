#pragma once

#include <QString>

namespace music {

// Lower-cases, drops "(…)" and "[…]" segments, turns every run of characters that are neither
// letters nor numbers into one space and trims the ends.
QString normaliseText(const QString& text);

// "<normalised first artist>|<normalised title>": the key that matches a YouTube Music track to a
// playable catalogue track.
QString identityKey(const QString& title, const QString& artist);

} // namespace music
