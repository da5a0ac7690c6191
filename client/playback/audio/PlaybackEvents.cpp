// The channel event table: how the active channel's events become the player's state.
#include "PlaybackOutput.h"

#include "LoadErrors.h"
#include "player/PlayerStore.h"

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
        player_.outputPlays();
        break;
    case ChannelEvent::Pause:
        player_.outputPaused();
        break;
    case ChannelEvent::Waiting:
        player_.setBuffering(true);
        break;
    case ChannelEvent::Playing:
        errorStreak_ = 0;
        player_.setBuffering(false);
        break;
    case ChannelEvent::TimeUpdate:
        // Once a crossfade has begun, the incoming track's position waits for its own channel.
        if (checkCrossfade(channel))
            break;
        player_.updatePosition(channel->currentTime());
        break;
    case ChannelEvent::LoadedMetadata:
        onLoadedMetadata(channel);
        break;
    case ChannelEvent::Ended:
        player_.advance(+1, true);
        break;
    case ChannelEvent::Error:
        onLoadError();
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
    const std::optional<Track>& track = player_.state().track;
    const double duration = channel->duration();
    if (!track || !std::isfinite(duration))
        return;
    const std::optional<PendingStart>& pending = player_.pendingStart();
    if (pending && pending->trackId == track->id) {
        // A stored position past the real end starts one second before it.
        channel->setCurrentTime(std::min(pending->seconds, std::max(0.0, duration - 1)));
        player_.setPendingStart(std::nullopt);
    }
    const double rounded = std::round(duration);
    if (std::abs(rounded - player_.state().track->durationSeconds) > 1)
        player_.correctDuration(rounded);
}

void PlaybackOutput::onLoadError() {
    ++errorStreak_;
    if (maySkipLoadError(player_.state(), errorStreak_)) {
        player_.setBuffering(false);
        player_.advance(+1, false, false);
        return;
    }
    player_.outputFailed(kTrackFailedToLoad);
}

} // namespace zefo
