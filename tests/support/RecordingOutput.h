#pragma once

#include "player/AudioOutput.h"
#include "records/Track.h"

#include <QStringList>

// Records what the player store asked of the audio side, one line per request.
class RecordingOutput : public zefo::AudioOutput {
public:
    QStringList calls;
    bool knowsDuration = true;
    // Whether a track is loaded for a toggle to pause or resume; without one the player
    // starts the current track.
    bool loaded = true;

    QStringList starts() const {
        QStringList result;
        for (const QString& call : calls)
            if (call.startsWith("start "))
                result << call.mid(6);
        return result;
    }

    void startTrack(const zefo::Track& track) override { calls << "start " + track.id; }
    bool togglePlay() override {
        calls << "toggle";
        return loaded;
    }
    void stopActive() override { calls << "stop active"; }
    bool seekActive(double seconds) override {
        calls << QStringLiteral("seek %1").arg(seconds);
        return knowsDuration;
    }
    void applyVolume(double gain, bool muted) override {
        calls << QStringLiteral("volume %1 %2").arg(gain).arg(muted ? "muted" : "audible");
    }
    void setMuted(bool muted) override { calls << (muted ? "mute" : "unmute"); }
    void stopAll() override { calls << "stop all"; }
};
