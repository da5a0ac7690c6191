/*
 * Holds the scroll arithmetic together with the QML object that remembers the last touch. The
 * object supplies its stamp, clock and hold time to the free functions, and the answer holds only
 * for the moment of the call.
 */
#include "LyricsScrollHold.h"

#include <algorithm>
#include <cmath>

namespace zefo {

bool followsActiveLine(std::optional<qint64> touchedAtMs, qint64 nowMs, qint64 holdMs) {
    return !touchedAtMs || nowMs - *touchedAtMs >= holdMs;
}

double centredScrollTop(double lineTop, double lineHeight, double viewHeight,
                        double contentHeight) {
    // A line at 1000 of height 40 in a view of 600 gives 1000 - 300 + 20 = 720; content of 1200
    // can scroll only to 600, so the result is 600.
    const double top = lineTop - viewHeight / 2 + lineHeight / 2;
    const double bottom = std::max(0.0, contentHeight - viewHeight);
    return std::isfinite(top) ? std::clamp(top, 0.0, bottom) : 0.0;
}

LyricsScrollHold::LyricsScrollHold(QObject* parent)
    : QObject(parent)
    , holdMs_(int(kLyricsFollowHoldMs)) {
    clock_.start();
}

void LyricsScrollHold::setHoldMs(int ms) {
    if (ms == holdMs_)
        return;
    holdMs_ = ms;
    Q_EMIT holdMsChanged();
}

void LyricsScrollHold::touch() {
    touchedAt_ = clock_.elapsed();
}

void LyricsScrollHold::resume() {
    touchedAt_.reset();
}

bool LyricsScrollHold::following() const {
    return followsActiveLine(touchedAt_, clock_.elapsed(), holdMs_);
}

double LyricsScrollHold::centredTop(double lineTop, double lineHeight, double viewHeight,
                                    double contentHeight) const {
    return centredScrollTop(lineTop, lineHeight, viewHeight, contentHeight);
}

} // namespace zefo
