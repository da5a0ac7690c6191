/*
 * Drives two channels whose roles swap through activeIndex_: starting a track over a playing one
 * flips the index, so the old track fades out as standby while the new one loads as active.
 * startTrack either sets a source at once or goes through renewAndStart, which waits for a link
 * and sets the source only if the track is still current. Fades, crossfading_ and preloadedId_ are
 * shared by all these paths, so a path that changes tracks cancels fades and clears both before it
 * touches a channel. Entry points that may run before any channel exists either make them or check
 * for null.
 */
#include "PlaybackOutput.h"

#include "LoadErrors.h"
#include "StreamLinkFetch.h"
#include "Transitions.h"
#include "TransitionsStore.h"
#include "api/ApiAddresses.h"
#include "api/ApiError.h"
#include "player/PlayerState.h"
#include "services/ServiceAccess.h"

#include <QDateTime>
#include <QUrl>
#include <cmath>

namespace zefo {

// Fades gets the volume through a callback, not as a number, because the listener can change it
// after construction.
PlaybackOutput::PlaybackOutput(OutputEvents& player, const TransitionsStore& transitions,
                               const ServiceAccess* access, ChannelFactory makeChannel,
                               QObject* parent)
    : QObject(parent)
    , player_(player)
    , transitions_(transitions)
    , access_(access)
    , makeChannel_(std::move(makeChannel))
    , fades_([this] { return volumeSquared(); }) {}

// Done actions hold this object and raw channel pointers, so no fade may outlive either.
PlaybackOutput::~PlaybackOutput() {
    fades_.cancelAll();
}

void PlaybackOutput::ensureChannels() {
    // Both slots are filled together, so the first one answers for the pair.
    if (channels_[0])
        return;
    const PlayerState& s = state();
    for (auto& slot : channels_) {
        slot = makeChannel_();
        AudioChannel* channel = slot.get();
        channel->setPreload(PreloadHint::Metadata);
        // Gain is the square of the volume: a volume of 0.5 gives a gain of 0.25.
        channel->setGain(s.volume * s.volume);
        channel->setMuted(s.isMuted);
        connect(channel, &AudioChannel::channelEvent, this,
                [this, channel](ChannelEvent event) { onChannelEvent(channel, event); });
    }
}

AudioChannel* PlaybackOutput::activeChannel() const {
    return channels_[activeIndex_].get();
}

AudioChannel* PlaybackOutput::standbyChannel() const {
    return channels_[1 - activeIndex_].get();
}

QString PlaybackOutput::mode() const {
    return transitions_.state().mode;
}

bool PlaybackOutput::transitionsOff() const {
    return mode() == QLatin1String("off");
}

double PlaybackOutput::volumeSquared() const {
    const double volume = state().volume;
    return volume * volume;
}

// True also means access_ is not null; renewAndStart relies on this when it dereferences the
// pointer.
bool PlaybackOutput::hasToken() const {
    return access_ && !access_->token().isEmpty();
}

// A track's own non-empty link wins over the service address; without access the result is an
// empty string.
QString PlaybackOutput::sourceOf(const Track& track) const {
    if (track.streamUrl && !track.streamUrl->isEmpty())
        return *track.streamUrl;
    return access_ ? access_->addresses().trackSourceUrl(track.id) : QString();
}

// Pausing comes before the gain is restored, otherwise a channel faded to 0 could sound again at
// full gain.
void PlaybackOutput::silence(AudioChannel* channel) {
    channel->pause();
    channel->setSource({});
    channel->setGain(volumeSquared());
}

void PlaybackOutput::cancelFades() {
    fades_.cancelAll();
}

void PlaybackOutput::startTrack(const Track& track) {
    ensureChannels();
    // Cancelled fades never run their done action, so a channel caught halfway is still playing
    // here and has to be silenced or given a new source below.
    cancelFades();
    crossfading_ = false;
    preloadedId_.reset();
    AudioChannel* playing = activeChannel();
    if (!playing->paused() && !transitionsOff()) {
        // What plays fades out on the other channel; the new track takes this one's place.
        activeIndex_ = 1 - activeIndex_;
        // The fade starts from the gain the channel has now, relative to the volume, so a track
        // that was itself still fading in does not jump to full level first.
        fades_.fade(playing, relativeGain(playing->gain(), volumeSquared()), 0, kStartFadeMs, false,
                    [this, playing] { silence(playing); });
    } else if (!standbyChannel()->paused()) {
        // A fade-out cut short by this change would otherwise go on sounding.
        silence(standbyChannel());
    }
    // Read again because the index may have flipped above; this is the channel for the new track,
    // not the one fading out.
    AudioChannel* channel = activeChannel();

    if (needsStreamLink(track, QDateTime::currentMSecsSinceEpoch())) {
        // Nothing of the previous track may go on driving the store while the link comes,
        // nor be resumed by a play press: a paused channel gives up its source too.
        silence(channel);
        renewAndStart(track);
        return;
    }
    setSource(channel, sourceOf(track));
}

// The track is taken by value because the coroutine goes on after the caller's reference may be
// gone.
QCoro::Task<> PlaybackOutput::renewAndStart(Track track) {
    player_.bufferingChanged(true);
    if (!hasToken()) {
        playbackFailure(kSignInToListen);
        co_return;
    }
    // Expires with this object, so after the wait it must be tested before any member is read.
    std::weak_ptr<int> alive = alive_;
    const ServiceAccess& access = *access_;
    QString url;
    std::exception_ptr failure;
    try {
        url = co_await fetchStreamLink(access, streamLinkVideoId(track));
    } catch (...) {
        failure = std::current_exception();
    }
    // The answer only counts while that track is still the current one.
    if (alive.expired() || !state().track || state().track->id != track.id)
        co_return;
    if (failure) {
        playbackFailure(errorText(failure, kPlaybackDidNotStart));
        co_return;
    }
    // The player learns the new link before the channel starts, so its record of the track already
    // holds the link being played.
    player_.streamLinkRenewed(track.id, url, true);
    setSource(activeChannel(), url);
}

// Starts a source on a channel, from silence with a fade in, or straight at the resting gain when
// transitions are off. The gain is set before play() so that no moment sounds at the level left by
// earlier use.
void PlaybackOutput::setSource(AudioChannel* channel, const QString& url) {
    const bool faded = !transitionsOff();
    channel->setPreload(PreloadHint::Metadata);
    channel->setGain(faded ? 0 : volumeSquared());
    channel->setMuted(state().isMuted);
    channel->setSource(QUrl(url));
    channel->play();
    if (faded)
        fades_.fade(channel, 0, 1, kStartFadeMs, false);
    player_.trackLoaded();
}

void PlaybackOutput::playbackFailure(const QString& message) {
    player_.failed(message.isEmpty() ? kPlaybackDidNotStart : message);
}

bool PlaybackOutput::togglePlay() {
    // A restored session has made no channel yet: the first press must still find one.
    ensureChannels();
    // Ends a pause or resume fade still running from an earlier press, so its done action cannot
    // pause the channel after this press has resumed it.
    cancelFades();
    if (crossfading_) {
        // The crossfade ends here: the outgoing track stops, the incoming keeps its gain.
        silence(standbyChannel());
        crossfading_ = false;
    }
    AudioChannel* channel = activeChannel();
    if (state().isPlaying) {
        if (transitionsOff()) {
            channel->pause();
            return true;
        }
        // The channel pauses only when the fade is over. Its gain then returns to the resting
        // level, so a later resume with transitions off is not silent.
        fades_.fade(channel, relativeGain(channel->gain(), volumeSquared()), 0, kToggleFadeMs,
                    false, [this, channel] {
                        channel->pause();
                        channel->setGain(volumeSquared());
                    });
        return true;
    }
    // Nothing loaded yet (a restored or adopted session): the player starts the track.
    if (channel->source().isEmpty())
        return false;
    if (!transitionsOff()) {
        channel->setGain(0);
        fades_.fade(channel, 0, 1, kToggleFadeMs, false);
    }
    channel->play();
    return true;
}

// Does nothing before the channels exist. The emptied source makes a later togglePlay return
// false, which leaves starting the track to the player.
void PlaybackOutput::stopActive() {
    if (AudioChannel* channel = activeChannel()) {
        channel->pause();
        channel->setSource({});
    }
}

// False means that no seek took place: there is no channel yet, or the length is not a finite
// number.
bool PlaybackOutput::seekActive(double seconds) {
    AudioChannel* channel = activeChannel();
    if (!channel || !std::isfinite(channel->duration()))
        return false;
    channel->setCurrentTime(seconds);
    return true;
}

void PlaybackOutput::applyVolume(double gain, bool muted) {
    if (!channels_[0])
        return;
    // Only the active channel takes the gain: standby may hold a preloaded track at 0 or be fading
    // out. Muting has to reach both, since both can sound during a crossfade.
    activeChannel()->setGain(gain);
    activeChannel()->setMuted(muted);
    standbyChannel()->setMuted(muted);
}

void PlaybackOutput::setMuted(bool muted) {
    for (auto& channel : channels_) {
        if (channel)
            channel->setMuted(muted);
    }
}

void PlaybackOutput::stopAll() {
    // Fades stop first, or a running one would go on changing the gain of a channel silenced
    // below.
    cancelFades();
    crossfading_ = false;
    preloadedId_.reset();
    for (auto& channel : channels_) {
        if (!channel)
            continue;
        silence(channel.get());
        channel->load();
    }
}

} // namespace zefo
