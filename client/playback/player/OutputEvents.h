#pragma once

#include <QString>

namespace zefo {

struct PlayerState;
struct Track;

// What the audio output reports back to the player, one call per event, on the event loop;
// the other direction is AudioOutput. The output reads the player's state here and changes
// it only through these events.
class OutputEvents {
public:
    virtual ~OutputEvents() = default;

    // The player's state as it stands: the current track and queue, volume and mute, and a
    // start position waiting for the current track's length.
    virtual const PlayerState& playerState() const = 0;

    // The active channel was asked to play: the player plays, the last failure is cleared.
    virtual void playRequested() = 0;
    // The active channel paused (also at a track's end).
    virtual void paused() = 0;
    // Playback stalls for lack of data (true) or runs again (false).
    virtual void bufferingChanged(bool buffering) = 0;
    // The current track's playback time.
    virtual void positionChanged(double seconds) = 0;
    // The loaded track is this long; a start position waiting for it has been applied.
    virtual void durationKnown(double seconds) = 0;
    // The current track's source is loaded and asked to play.
    virtual void trackLoaded() = 0;
    // The current track played to its end.
    virtual void trackEnded() = 0;
    // The current track failed to load and another may follow: the player moves on to it,
    // without a listen event.
    virtual void trackUnloadable() = 0;
    // Playback stopped on a failure; `message` is shown.
    virtual void failed(const QString& message) = 0;
    // A fresh stream link for every queue entry with `trackId`, and for the current track
    // too when `current` (it is the one about to load).
    virtual void streamLinkRenewed(const QString& trackId, const QString& url, bool current) = 0;
    // A crossfade has begun: the previous track ended and the entry at `position` is current
    // from its start.
    virtual void crossfadeStarted(int position, const Track& track) = 0;
};

} // namespace zefo
