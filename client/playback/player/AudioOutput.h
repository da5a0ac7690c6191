#pragma once

namespace zefo {

struct Track;

// What the player store asks of the audio side. The output plays the current track on its
// active channel (with a standby channel for crossfades) and reports back through
// OutputEvents.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // Loads the track into the active channel and plays it.
    virtual void startTrack(const Track& track) = 0;
    // Pauses or resumes what is loaded; false when nothing is (the player then starts the
    // current track).
    virtual bool togglePlay() = 0;
    // Pauses the active channel and clears its source.
    virtual void stopActive() = 0;
    // Sets the active channel's playback time when it knows its duration; false otherwise.
    virtual bool seekActive(double seconds) = 0;
    // Active channel: gain and mute flag; standby channel: mute flag only.
    virtual void applyVolume(double gain, bool muted) = 0;
    // Mute flag of both channels.
    virtual void setMuted(bool muted) = 0;
    // Cancels every fade, resets the crossfade, pauses and clears both channels.
    virtual void stopAll() = 0;
};

// Stands in until a real output is attached: does nothing.
class SilentOutput final : public AudioOutput {
public:
    void startTrack(const Track&) override {}
    bool togglePlay() override { return true; }
    void stopActive() override {}
    bool seekActive(double) override { return false; }
    void applyVolume(double, bool) override {}
    void setMuted(bool) override {}
    void stopAll() override {}
};

} // namespace zefo
