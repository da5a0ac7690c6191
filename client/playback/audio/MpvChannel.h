#pragma once

#include "AudioChannel.h"

#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <atomic>
#include <cstdint>
#include <limits>

struct mpv_handle;
struct mpv_event;

namespace zefo {

struct MpvChannelOptions {
    QString audioOutput;    // mpv's "ao": empty for its default, "null" or "pcm" in tests
    QString pcmFile;        // with "pcm": the file (or named pipe) written
    int timeUpdateMs = 100; // at most one `timeupdate` per this many ms while playing
    // mpv's "af", e.g. a resampler that fixes the format "pcm" writes.
    QString audioFilter;
    // Further mpv options, set before it starts (tests: e.g. "ao-pcm-append" and
    // "ao-pcm-waveheader" to stream raw samples into a named pipe across files).
    QList<std::pair<QByteArray, QByteArray>> extraOptions;
};

// An output channel on its own libmpv player (audio only, no configuration files, no
// terminal). mpv's events are drained on the Qt event loop after its wake-up callback, and
// turned into the standard media events.
class MpvChannel final : public AudioChannel {
    Q_OBJECT
public:
    explicit MpvChannel(MpvChannelOptions options = {}, QObject* parent = nullptr);
    ~MpvChannel() override;

    // False when libmpv could not be set up; the channel then only reports `error`.
    bool isValid() const { return handle_ != nullptr; }

    void setSource(const QUrl& url) override;
    QUrl source() const override { return source_; }
    void setPreload(PreloadHint hint) override;
    PreloadHint preload() const override { return preload_; }
    void setGain(double gain) override;
    double gain() const override { return gain_; }
    void setMuted(bool muted) override;
    bool muted() const override { return muted_; }
    double currentTime() const override { return time_; }
    void setCurrentTime(double seconds) override;
    double duration() const override { return duration_; }
    bool paused() const override { return paused_; }
    bool hasFutureData() const override;
    void play() override;
    void pause() override;
    void load() override;

private:
    void startLoading();
    void drain();
    void handle(const mpv_event& event);
    void handleProperty(const mpv_event& event);
    void seekNow(double seconds);
    void emitLater(ChannelEvent event);
    void report(ChannelEvent event);
    enum class Delivery { Now, Later };
    void reportPlaying(Delivery delivery);
    void setFlag(const char* name, bool value);
    bool isCurrentFile() const { return entry_ > 0 && startedEntry_ == entry_; }

    MpvChannelOptions options_;
    mpv_handle* handle_ = nullptr;
    std::atomic<bool> drainQueued_{false};
    int queuedEvents_ = 0;    // events told for later and not yet delivered
    std::uint64_t loads_ = 0; // loads started, to drop reports held back past a new one

    QUrl source_;
    PreloadHint preload_ = PreloadHint::Metadata;
    double gain_ = 1;
    bool muted_ = false;
    bool paused_ = true;
    double time_ = 0;
    double duration_ = std::numeric_limits<double>::quiet_NaN();

    std::int64_t entry_ = 0;        // playlist entry of the current load, 0 when none
    std::int64_t startedEntry_ = 0; // entry of the last file mpv started
    bool loaded_ = false;           // the current file is open
    bool restarted_ = false;        // its playback has been set up (frames are flowing)
    bool buffering_ = false;        // paused for cache
    bool ended_ = false;
    bool seeking_ = false;
    bool playingReported_ = false; // "playing" was told since the last pause, stall or load
    double pendingSeek_ = -1;      // set before the file was open
    double seekTarget_ = 0;        // time of the seek under way
    double cacheAhead_ = 0;        // seconds demuxed beyond the playback position
    bool cacheComplete_ = false;
    QElapsedTimer sinceTimeUpdate_;
};

} // namespace zefo
