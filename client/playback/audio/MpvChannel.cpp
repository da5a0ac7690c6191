#include "MpvChannel.h"

#include "AllocatorPolicy.h"
#include "MpvLibrary.h"
#include "VolumeScale.h"

#include <QByteArray>
#include <QMetaObject>
#include <algorithm>
#include <clocale>
#include <cmath>

namespace zefo {

namespace {

// Reply ids of observed properties.
enum Observed : std::uint64_t {
    TimePos = 1,
    Duration,
    PausedForCache,
    CacheDuration,
};

const MpvLibrary& mpv() {
    return *MpvLibrary::get(); // only called with a handle, which needs the library
}

void setOption(mpv_handle* handle, const char* name, const QByteArray& value) {
    mpv().set_option_string(handle, name, value.constData());
}

} // namespace

MpvChannel::MpvChannel(MpvChannelOptions options, QObject* parent)
    : AudioChannel(parent)
    , options_(std::move(options)) {
    // mpv refuses to start under a locale whose decimal separator is not a point.
    std::setlocale(LC_NUMERIC, "C");
    if (!MpvLibrary::get())
        return;
    handle_ = mpv().create();
    if (!handle_)
        return;
    setOption(handle_, "config", "no");
    setOption(handle_, "terminal", "no");
    setOption(handle_, "vid", "no");
    setOption(handle_, "audio-display", "no");
    setOption(handle_, "idle", "yes");
    setOption(handle_, "keep-open", "no");
    setOption(handle_, "input-default-bindings", "no");
    // Each channel would otherwise start mpv's scripting (a Lua state per script) for an
    // on-screen controller, a console and a video-site hook it never uses.
    for (const char* script :
         {"load-scripts", "ytdl", "load-stats-overlay", "load-osd-console", "load-auto-profiles"})
        setOption(handle_, script, "no");
    // The cache serves seeks close by and rides out a slow network; left to mpv's defaults it
    // would hold whole tracks (up to 150 MiB ahead and 50 MiB behind) in each channel. A few
    // MiB hold 30 s of even uncompressed CD audio; seeks further back ask the stream again.
    setOption(handle_, "cache", "yes");
    setOption(handle_, "demuxer-max-bytes", "8MiB");
    setOption(handle_, "demuxer-max-back-bytes", "2MiB");
    setOption(handle_, "pause", "yes");
    setOption(handle_, "audio-client-name", "zefo");
    if (!options_.audioOutput.isEmpty())
        setOption(handle_, "ao", options_.audioOutput.toUtf8());
    if (!options_.pcmFile.isEmpty())
        setOption(handle_, "ao-pcm-file", options_.pcmFile.toUtf8());
    for (const auto& [name, value] : options_.extraOptions)
        setOption(handle_, name.constData(), value);
    if (!options_.audioFilter.isEmpty())
        setOption(handle_, "af", options_.audioFilter.toUtf8());
    if (mpv().initialize(handle_) < 0) {
        mpv().terminate_destroy(handle_);
        handle_ = nullptr;
        return;
    }
    mpv().observe_property(handle_, TimePos, "time-pos", MPV_FORMAT_DOUBLE);
    mpv().observe_property(handle_, Duration, "duration", MPV_FORMAT_DOUBLE);
    mpv().observe_property(handle_, PausedForCache, "paused-for-cache", MPV_FORMAT_FLAG);
    mpv().observe_property(handle_, CacheDuration, "demuxer-cache-duration", MPV_FORMAT_DOUBLE);
    setPreload(preload_);
    mpv().set_wakeup_callback(
        handle_,
        [](void* context) {
            auto* self = static_cast<MpvChannel*>(context);
            if (!self->drainQueued_.exchange(true))
                QMetaObject::invokeMethod(self, &MpvChannel::drain, Qt::QueuedConnection);
        },
        this);
}

MpvChannel::~MpvChannel() {
    if (handle_) {
        mpv().set_wakeup_callback(handle_, nullptr, nullptr);
        mpv().terminate_destroy(handle_);
    }
}

void MpvChannel::setSource(const QUrl& url) {
    source_ = url;
    startLoading();
}

void MpvChannel::load() {
    startLoading();
}

void MpvChannel::startLoading() {
    // Whatever the previous file held is let go now (and, at the first load, what start-up
    // used and freed).
    returnFreedHeapPagesSoon();
    ++loads_;
    paused_ = true;
    time_ = 0;
    duration_ = std::numeric_limits<double>::quiet_NaN();
    loaded_ = restarted_ = buffering_ = ended_ = seeking_ = cacheComplete_ = false;
    playingReported_ = false;
    cacheAhead_ = 0;
    pendingSeek_ = -1;
    entry_ = 0;
    if (!handle_) {
        if (!source_.isEmpty())
            emitLater(ChannelEvent::Error);
        return;
    }
    setFlag("pause", true);
    if (source_.isEmpty()) {
        const char* stop[] = {"stop", nullptr};
        mpv().command(handle_, stop);
        return;
    }
    const QByteArray url = source_.toString(QUrl::FullyEncoded).toUtf8();
    const char* command[] = {"loadfile", url.constData(), "replace", nullptr};
    mpv_node result{};
    if (mpv().command_ret(handle_, command, &result) < 0) {
        emitLater(ChannelEvent::Error);
        return;
    }
    if (result.format == MPV_FORMAT_NODE_MAP) {
        for (int i = 0; i < result.u.list->num; ++i) {
            if (qstrcmp(result.u.list->keys[i], "playlist_entry_id") == 0 &&
                result.u.list->values[i].format == MPV_FORMAT_INT64)
                entry_ = result.u.list->values[i].u.int64;
        }
    }
    mpv().free_node_contents(&result);
}

void MpvChannel::setPreload(PreloadHint hint) {
    preload_ = hint;
    if (!handle_)
        return;
    // "metadata" still keeps a short read-ahead so that an active channel plays smoothly;
    // "auto" buffers well ahead of a track that is about to follow. With the cache on, mpv
    // reads ahead by the larger of the two settings, so both are set.
    const char* seconds = hint == PreloadHint::Auto ? "30" : "10";
    mpv().set_property_string(handle_, "demuxer-readahead-secs", seconds);
    mpv().set_property_string(handle_, "cache-secs", seconds);
}

void MpvChannel::setGain(double gain) {
    gain_ = std::clamp(std::isfinite(gain) ? gain : 0.0, 0.0, 1.0);
    if (!handle_)
        return;
    double volume = mpvVolumeForGain(gain_);
    // Fades set the gain every 40 ms: do not wait for the player's answer.
    mpv().set_property_async(handle_, 0, "volume", MPV_FORMAT_DOUBLE, &volume);
}

void MpvChannel::setMuted(bool muted) {
    muted_ = muted;
    setFlag("mute", muted);
}

void MpvChannel::setCurrentTime(double seconds) {
    if (!std::isfinite(seconds))
        return;
    seconds = std::max(0.0, seconds);
    time_ = seconds;
    if (source_.isEmpty())
        return;
    if (ended_) {
        // Seeking after the end opens the file again, paused, at that time.
        startLoading();
        time_ = seconds;
    }
    if (loaded_)
        seekNow(seconds);
    else
        pendingSeek_ = seconds;
}

void MpvChannel::seekNow(double seconds) {
    seeking_ = true;
    seekTarget_ = seconds;
    const QByteArray target = QByteArray::number(seconds, 'f', 3);
    const char* command[] = {"seek", target.constData(), "absolute+exact", nullptr};
    mpv().command_async(handle_, 0, command);
}

bool MpvChannel::hasFutureData() const {
    return loaded_ && !buffering_ && !ended_ && !seeking_ && cacheAhead_ > 0;
}

void MpvChannel::play() {
    if (source_.isEmpty() || !paused_)
        return;
    paused_ = false;
    emitLater(ChannelEvent::Play);
    if (ended_) {
        // Playing again after the end starts over.
        startLoading();
        paused_ = false;
    } else if (restarted_ && !buffering_ && !seeking_) {
        reportPlaying(Delivery::Later);
    }
    setFlag("pause", false);
}

void MpvChannel::pause() {
    if (paused_)
        return;
    paused_ = true;
    playingReported_ = false;
    setFlag("pause", true);
    emitLater(ChannelEvent::Pause);
}

void MpvChannel::setFlag(const char* name, bool value) {
    if (!handle_)
        return;
    int flag = value ? 1 : 0;
    mpv().set_property(handle_, name, MPV_FORMAT_FLAG, &flag);
}

void MpvChannel::emitLater(ChannelEvent event) {
    ++queuedEvents_;
    QMetaObject::invokeMethod(
        this,
        [this, event] {
            --queuedEvents_;
            emit channelEvent(event);
        },
        Qt::QueuedConnection);
}

// What mpv reports is told at once, unless events told for later (the play or pause a caller
// asked for) still wait in the queue: they came first, so listeners hear them first. mpv's
// wake-up may have been queued before the caller's play, and its failure would otherwise
// overtake it. A report held back so goes stale when a new load starts before its turn.
void MpvChannel::report(ChannelEvent event) {
    if (queuedEvents_ == 0) {
        emit channelEvent(event);
        return;
    }
    ++queuedEvents_;
    QMetaObject::invokeMethod(
        this,
        [this, event, load = loads_] {
            --queuedEvents_;
            if (load == loads_)
                emit channelEvent(event);
        },
        Qt::QueuedConnection);
}

// "playing" marks the change from stalled or paused to sounding: a seek's or a late restart's
// second report of it would say nothing new.
void MpvChannel::reportPlaying(Delivery delivery) {
    if (playingReported_)
        return;
    playingReported_ = true;
    if (delivery == Delivery::Later)
        emitLater(ChannelEvent::Playing);
    else
        report(ChannelEvent::Playing);
}

void MpvChannel::drain() {
    drainQueued_ = false;
    while (handle_) {
        const mpv_event* event = mpv().wait_event(handle_, 0);
        if (!event || event->event_id == MPV_EVENT_NONE)
            break;
        handle(*event);
    }
}

void MpvChannel::handle(const mpv_event& event) {
    switch (event.event_id) {
    case MPV_EVENT_START_FILE:
        startedEntry_ = static_cast<const mpv_event_start_file*>(event.data)->playlist_entry_id;
        break;
    case MPV_EVENT_FILE_LOADED: {
        if (!isCurrentFile())
            break;
        loaded_ = true;
        double duration = 0;
        if (mpv().get_property(handle_, "duration", MPV_FORMAT_DOUBLE, &duration) >= 0 &&
            std::isfinite(duration) && duration > 0) {
            duration_ = duration;
            report(ChannelEvent::LoadedMetadata);
        }
        if (pendingSeek_ >= 0) {
            seekNow(pendingSeek_);
            pendingSeek_ = -1;
        }
        break;
    }
    case MPV_EVENT_PLAYBACK_RESTART:
        if (!isCurrentFile() || !loaded_)
            break;
        restarted_ = true;
        if (seeking_) {
            double position = 0;
            if (mpv().get_property(handle_, "time-pos", MPV_FORMAT_DOUBLE, &position) < 0)
                position = seekTarget_;
            // A seek asked for as the file opened may follow the file's own first start:
            // that start is not the seek's end.
            if (std::abs(position - seekTarget_) > 1)
                break;
            seeking_ = false;
            time_ = position;
            sinceTimeUpdate_.restart();
            report(ChannelEvent::TimeUpdate);
        }
        if (!paused_ && !buffering_)
            reportPlaying(Delivery::Now);
        break;
    case MPV_EVENT_END_FILE: {
        const auto* end = static_cast<const mpv_event_end_file*>(event.data);
        if (entry_ == 0 || end->playlist_entry_id != entry_)
            break;
        if (end->reason == MPV_END_FILE_REASON_EOF) {
            ended_ = true;
            loaded_ = false;
            if (std::isfinite(duration_))
                time_ = duration_;
            playingReported_ = false;
            if (!paused_) {
                paused_ = true;
                report(ChannelEvent::Pause);
            }
            setFlag("pause", true);
            report(ChannelEvent::Ended);
        } else if (end->reason == MPV_END_FILE_REASON_ERROR) {
            loaded_ = false;
            entry_ = 0;
            // Without a sound device every track ends so: not the track's fault.
            report(end->error == MPV_ERROR_AO_INIT_FAILED ? ChannelEvent::NoOutput
                                                          : ChannelEvent::Error);
        }
        break;
    }
    case MPV_EVENT_PROPERTY_CHANGE:
        handleProperty(event);
        break;
    default:
        break;
    }
}

void MpvChannel::handleProperty(const mpv_event& event) {
    const auto* property = static_cast<const mpv_event_property*>(event.data);
    if (!isCurrentFile() || !loaded_ || property->format == MPV_FORMAT_NONE)
        return;
    switch (event.reply_userdata) {
    case TimePos: {
        // A paused channel keeps the time it paused at (mpv may still settle its clock).
        if (paused_ && !seeking_)
            return;
        time_ = *static_cast<const double*>(property->data);
        if (paused_ || seeking_)
            return;
        if (sinceTimeUpdate_.isValid() && sinceTimeUpdate_.elapsed() < options_.timeUpdateMs)
            return;
        sinceTimeUpdate_.restart();
        report(ChannelEvent::TimeUpdate);
        return;
    }
    case Duration: {
        const double duration = *static_cast<const double*>(property->data);
        if (!std::isfinite(duration) || duration <= 0)
            return;
        const bool first = !std::isfinite(duration_);
        duration_ = duration;
        if (first)
            report(ChannelEvent::LoadedMetadata);
        return;
    }
    case PausedForCache: {
        const bool buffering = *static_cast<const int*>(property->data) != 0;
        if (buffering == buffering_)
            return;
        buffering_ = buffering;
        if (!paused_ && restarted_) {
            if (!buffering) {
                reportPlaying(Delivery::Now);
            } else {
                playingReported_ = false;
                report(ChannelEvent::Waiting);
            }
        }
        return;
    }
    case CacheDuration:
        cacheAhead_ = *static_cast<const double*>(property->data);
        return;
    default:
        return;
    }
}

} // namespace zefo
