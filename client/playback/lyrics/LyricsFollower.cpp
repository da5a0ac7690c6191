/*
 * Lets a scrolling view pause itself after a touch: touch() stamps the running clock, resume()
 * erases the stamp, and following() compares the stamp's age with the hold time. No signal marks
 * the end of a hold, so callers must ask again.
 */
#include "LyricsFollower.h"

#include "LyricsFollowing.h"

namespace zefo {

LyricsFollower::LyricsFollower(QObject* parent)
    : QObject(parent)
    , holdMs_(int(kLyricsFollowHoldMs)) {
    clock_.start();
}

void LyricsFollower::setHoldMs(int ms) {
    if (ms == holdMs_)
        return;
    holdMs_ = ms;
    Q_EMIT holdMsChanged();
}

void LyricsFollower::touch() {
    touchedAt_ = clock_.elapsed();
}

void LyricsFollower::resume() {
    touchedAt_.reset();
}

bool LyricsFollower::following() const {
    return followsActiveLine(touchedAt_, clock_.elapsed(), holdMs_);
}

double LyricsFollower::centredTop(double lineTop, double lineHeight, double viewHeight,
                                  double contentHeight) const {
    return centredScrollTop(lineTop, lineHeight, viewHeight, contentHeight);
}

} // namespace zefo
