#pragma once

#include "player/OutputEvents.h"
#include "player/PlayerState.h"

#include <QStringList>

// Stands where the player would: shows the output the state the test sets, and records each
// event the output reports, one line per event.
class RecordingEvents final : public zefo::OutputEvents {
public:
    zefo::PlayerState state;
    QStringList events;

    const zefo::PlayerState& playerState() const override { return state; }
    void playRequested() override { events << QStringLiteral("plays"); }
    void paused() override { events << QStringLiteral("paused"); }
    void bufferingChanged(bool buffering) override {
        events << (buffering ? QStringLiteral("buffering") : QStringLiteral("running"));
    }
    void positionChanged(double seconds) override {
        events << QStringLiteral("position %1").arg(seconds);
    }
    void durationKnown(double seconds) override {
        events << QStringLiteral("duration %1").arg(seconds);
    }
    void trackLoaded() override { events << QStringLiteral("loaded"); }
    void trackEnded() override { events << QStringLiteral("ended"); }
    void trackUnloadable() override { events << QStringLiteral("unloadable"); }
    void failed(const QString& message) override { events << QStringLiteral("failed ") + message; }
    void streamLinkRenewed(const QString& trackId, const QString& url, bool current) override {
        events << QStringLiteral("link %1 %2%3").arg(trackId, url, current ? " current" : "");
    }
    void crossfadeStarted(int position, const zefo::Track& track) override {
        events << QStringLiteral("crossfade %1 %2").arg(position).arg(track.id);
    }
};
