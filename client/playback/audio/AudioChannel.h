#pragma once

#include "ChannelEvent.h"

#include <QObject>
#include <QUrl>

namespace zefo {

// How much of a source a paused channel fetches: only what tells the duration, or a
// buffer ahead (for the track that is about to follow).
enum class PreloadHint { Metadata, Auto };

// A streaming audio player for one URL at a time. The transitions only use this surface, so
// the engine behind it can change.
class AudioChannel : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~AudioChannel() override = default;

    // Starts loading `url` paused at time 0; an empty URL clears the channel.
    virtual void setSource(const QUrl& url) = 0;
    virtual QUrl source() const = 0;
    virtual void setPreload(PreloadHint hint) = 0;
    virtual PreloadHint preload() const = 0;

    // Linear gain 0 … 1 (values outside are clamped).
    virtual void setGain(double gain) = 0;
    virtual double gain() const = 0;
    virtual void setMuted(bool muted) = 0;
    virtual bool muted() const = 0;

    // Playback time in seconds; setting it seeks.
    virtual double currentTime() const = 0;
    virtual void setCurrentTime(double seconds) = 0;
    // Seconds; not a finite number until the metadata has loaded.
    virtual double duration() const = 0;
    virtual bool paused() const = 0;
    // The channel holds data beyond the current position (ready to play on).
    virtual bool hasFutureData() const = 0;

    // Start or resume; a failure arrives later as an `error` event.
    virtual void play() = 0;
    virtual void pause() = 0;
    // Restarts loading of the current source, or resets an emptied channel.
    virtual void load() = 0;

signals:
    void channelEvent(zefo::ChannelEvent event);
};

} // namespace zefo
