#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace zefo {

// What the system's now-playing display shows.
struct MediaMetadata {
    QString trackId;
    QString title;
    QString artist;
    QString album;                     // empty when the track has none
    std::optional<QString> artworkUrl; // one 512×512 JPEG image, when the track has a cover
    bool operator==(const MediaMetadata&) const = default;
};

struct PositionState {
    double durationSeconds = 0;
    double positionSeconds = 0;
    double rate = 1;
    bool operator==(const PositionState&) const = default;
};

// What the system's media keys and widgets ask of the player. A seek offset the system
// does not give is nullopt (the player then uses 10 seconds).
struct MediaActions {
    std::function<void()> play;
    std::function<void()> pause;
    std::function<void()> previousTrack;
    std::function<void()> nextTrack;
    std::function<void(std::optional<double>)> seekBackward;
    std::function<void(std::optional<double>)> seekForward;
    std::function<void(double)> seekTo;
};

// The operating system's media controls (MPRIS on Linux; the Windows media overlay would sit
// behind the same surface). Updates the system refuses are ignored.
class MediaControls {
public:
    virtual ~MediaControls() = default;
    // Registered once at start; actions the system does not offer are skipped.
    virtual void setActions(MediaActions actions) = 0;
    virtual void setMetadata(const std::optional<MediaMetadata>& nowPlaying) = 0;
    virtual void setPlaying(bool playing) = 0;
    virtual void setPositionState(const std::optional<PositionState>& position) = 0;
};

} // namespace zefo
