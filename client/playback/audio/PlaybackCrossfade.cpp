// The natural end of a track: preloading the next one into the standby channel and
// crossfading into it.
#include "PlaybackOutput.h"

#include "StreamLinkFetch.h"
#include "Transitions.h"
#include "player/PlayerState.h"
#include "player/UpcomingTrack.h"
#include "services/ServiceAccess.h"

#include <QDateTime>
#include <QUrl>
#include <cmath>

namespace zefo {

bool PlaybackOutput::checkCrossfade(AudioChannel* channel) {
    if (crossfading_ || transitionsOff())
        return false;
    const PlayerState& s = state();
    const std::optional<UpcomingTrack> next = upcomingTrack(s);
    const double duration = channel->duration();
    // A stream of unknown length never crossfades.
    if (!s.track || !next || !std::isfinite(duration))
        return false;
    const double seconds = transitionSeconds(mode(), *s.track, next->track);
    const double remaining = duration - channel->currentTime();
    if (remaining <= seconds + kPreloadLeadSeconds)
        preloadNext(next->track);
    if (remaining <= seconds && standbyChannel()->hasFutureData() &&
        preloadedId_ == next->track.id) {
        crossfade(next->position, next->track, seconds);
        return true;
    }
    return false;
}

void PlaybackOutput::preloadNext(const Track& track) {
    AudioChannel* standby = standbyChannel();
    // A standby channel still fading out the previous track is not free yet; the next
    // position update asks again.
    if (!standby || !standby->paused() || preloadedId_ == track.id)
        return;
    preloadedId_ = track.id;
    if (needsStreamLink(track, QDateTime::currentMSecsSinceEpoch())) {
        if (!hasToken()) {
            preloadedId_.reset();
            return;
        }
        preloadWithFreshLink(track);
        return;
    }
    loadStandby(sourceOf(track));
}

QCoro::Task<> PlaybackOutput::preloadWithFreshLink(Track track) {
    std::weak_ptr<int> alive = alive_;
    const ServiceAccess& access = *access_;
    QString url;
    bool failed = false;
    try {
        url = co_await fetchStreamLink(access, streamLinkVideoId(track));
    } catch (...) {
        failed = true;
    }
    // A preload of another track has taken over meanwhile: this answer is dropped.
    if (alive.expired() || preloadedId_ != track.id)
        co_return;
    if (failed) {
        preloadedId_.reset(); // the next position update tries again
        co_return;
    }
    player_.streamLinkRenewed(track.id, url, false);
    loadStandby(url);
}

void PlaybackOutput::loadStandby(const QString& url) {
    AudioChannel* standby = standbyChannel();
    standby->setPreload(PreloadHint::Auto);
    standby->setGain(0);
    standby->setSource(QUrl(url));
    standby->load();
}

void PlaybackOutput::crossfade(int position, const Track& track, double seconds) {
    AudioChannel* outgoing = activeChannel();
    AudioChannel* incoming = standbyChannel();
    if (!outgoing || !incoming)
        return;
    crossfading_ = true;
    preloadedId_.reset();
    cancelFades();
    incoming->setMuted(state().isMuted);
    incoming->setGain(0);
    activeIndex_ = 1 - activeIndex_;
    player_.crossfadeStarted(position, track);
    incoming->play();
    const int ms = int(std::lround(seconds * 1000));
    fades_.fade(incoming, 0, 1, ms, true);
    fades_.fade(outgoing, 1, 0, ms, true, [this, outgoing] {
        silence(outgoing);
        crossfading_ = false;
    });
}

} // namespace zefo
