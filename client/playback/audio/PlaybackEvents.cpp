// The channel event table: which of the player's events each event of the active channel is.
#include "PlaybackOutput.h"

#include "LoadErrors.h"
#include "player/PlayerState.h"

#include <algorithm>
#include <cmath>

namespace zefo {

void PlaybackOutput::onChannelEvent(AudioChannel* channel, ChannelEvent event) {
    if (channel != activeChannel()) {
        onStandbyEvent(channel, event);
        return;
    }
    switch (event) {
    case ChannelEvent::Play:
        player_.playRequested();
        break;
    case ChannelEvent::Pause:
        player_.paused();
        break;
    case ChannelEvent::Waiting:
        player_.bufferingChanged(true);
        break;
    case ChannelEvent::Playing:
        errorStreak_ = 0;
        player_.bufferingChanged(false);
        break;
    case ChannelEvent::TimeUpdate:
        // Once a crossfade has begun, the incoming track's position waits for its own channel.
        if (checkCrossfade(channel))
            break;
        player_.positionChanged(channel->currentTime());
        break;
    case ChannelEvent::LoadedMetadata:
        onLoadedMetadata(channel);
        break;
    case ChannelEvent::Ended:
        player_.trackEnded();
        break;
    case ChannelEvent::Error:
        onLoadError();
        break;
    case ChannelEvent::NoOutput:
        // Skipping on would fail the same way for every track.
        errorStreak_ = 0;
        player_.failed(kNoAudioOutput);
        break;
    }
}

void PlaybackOutput::onStandbyEvent(AudioChannel* channel, ChannelEvent event) {
    // The standby channel never drives the store; a failed preload is only forgotten, so a
    // later position update tries again and the `ended` path covers the end.
    if (event == ChannelEvent::Error && preloadedId_ && !channel->source().isEmpty())
        preloadedId_.reset();
}

void PlaybackOutput::onLoadedMetadata(AudioChannel* channel) {
    const std::optional<Track>& track = state().track;
    const double duration = channel->duration();
    if (!track || !std::isfinite(duration))
        return;
    const std::optional<PendingStart>& pending = state().pendingStart;
    // A stored position past the real end starts one second before it.
    if (pending && pending->trackId == track->id)
        channel->setCurrentTime(std::min(pending->seconds, std::max(0.0, duration - 1)));
    player_.durationKnown(duration);
}

void PlaybackOutput::onLoadError() {
    ++errorStreak_;
    if (maySkipLoadError(state(), errorStreak_)) {
        player_.trackUnloadable();
        return;
    }
    player_.failed(kTrackFailedToLoad);
}

} // namespace zefo
