#include "ActiveLine.h"

namespace zefo {

int activeLyricLine(const QList<LyricLine>& lines, double positionSeconds) {
    // Compared in milliseconds as doubles: a position that is not a number matches no line.
    const double t = positionSeconds * 1000 + double(kLyricsLeadMs);
    int active = -1;
    for (int i = 0; i < lines.size(); ++i) {
        if (!(double(lines[i].timeMs.value_or(0)) <= t))
            break;
        active = i;
    }
    return active;
}

} // namespace zefo
