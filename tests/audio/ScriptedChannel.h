#pragma once

#include "audio/AudioChannel.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

// An output channel whose engine is the test: it keeps what the output sets, records what the
// output asks ("source <url>", "play", "pause", "load", "seek <s>"), and reports only the
// events the test scripts, at the playback time the test gives.
class ScriptedChannel final : public zefo::AudioChannel {
public:
    QStringList calls;

    void setSource(const QUrl& url) override {
        calls << "source " + url.toString();
        source_ = url;
        time_ = 0;
        duration_ = NAN;
        paused_ = true;
        futureData_ = false;
    }
    QUrl source() const override { return source_; }
    void setPreload(zefo::PreloadHint hint) override { preload_ = hint; }
    zefo::PreloadHint preload() const override { return preload_; }
    void setGain(double gain) override { gain_ = std::clamp(gain, 0.0, 1.0); }
    double gain() const override { return gain_; }
    void setMuted(bool muted) override { muted_ = muted; }
    bool muted() const override { return muted_; }
    double currentTime() const override { return time_; }
    void setCurrentTime(double seconds) override {
        calls << QStringLiteral("seek %1").arg(seconds);
        time_ = seconds;
    }
    double duration() const override { return duration_; }
    bool paused() const override { return paused_; }
    bool hasFutureData() const override { return futureData_; }
    void play() override {
        calls << QStringLiteral("play");
        paused_ = false;
    }
    void pause() override {
        calls << QStringLiteral("pause");
        paused_ = true;
    }
    void load() override { calls << QStringLiteral("load"); }

    // The engine's side.
    void report(zefo::ChannelEvent event) { emit channelEvent(event); }
    // The metadata is in: the source is `seconds` long.
    void loaded(double seconds) {
        duration_ = seconds;
        report(zefo::ChannelEvent::LoadedMetadata);
    }
    // Playback has reached `seconds`.
    void reach(double seconds) {
        time_ = seconds;
        report(zefo::ChannelEvent::TimeUpdate);
    }
    // Enough is buffered to play on at once.
    void buffered() { futureData_ = true; }

private:
    QUrl source_;
    zefo::PreloadHint preload_ = zefo::PreloadHint::Metadata;
    double gain_ = 1;
    bool muted_ = false;
    double time_ = 0;
    double duration_ = NAN;
    bool paused_ = true;
    bool futureData_ = false;
};
