#pragma once

#include "store/Subscription.h"

#include <QJsonObject>
#include <QString>
#include <optional>

namespace zefo {

class DiscordStatusStore;
class HostCommands;

// What the presence feed needs of the player: the current track, where it is and whether it
// plays. The composition root fills it from the player's state, so that the foundation does
// not depend on playback.
struct PresencePlayback {
    struct Track {
        QString id;
        QString title;
        QString artist;
        std::optional<QString> album;
        double durationSeconds = 0;
        std::optional<QString> coverUrl;
        bool operator==(const Track&) const = default;
    };
    std::optional<Track> track;
    double positionSeconds = 0;
    bool isPlaying = false;
    bool operator==(const PresencePlayback&) const = default;
};

// Seconds as the host takes them: rounded to the nearest whole second (halves up), within
// the unsigned 32-bit range; anything not a positive number is 0.
quint32 wholeSeconds(double seconds);

// The `track` argument of discord_presence_set for the current track.
QJsonObject presenceTrack(const PresencePlayback::Track& track, double positionSeconds,
                          bool isPlaying);

// Tells the host what to show in Discord, only when a viewer would notice: another track,
// play or pause, a jump of the position by more than 3 seconds, or the listener's switch.
// Between those, Discord draws the progress bar itself from the times it was given.
class PresenceFeed {
public:
    static constexpr double kPositionJumpSeconds = 3;

    // Without a host (outside the desktop shell) the feed does nothing.
    PresenceFeed(DiscordStatusStore& status, HostCommands* host);
    PresenceFeed(const PresenceFeed&) = delete;
    PresenceFeed& operator=(const PresenceFeed&) = delete;

    // Every change of the player, starting with its state when the feed is mounted.
    void playerChanged(const PresencePlayback& now);
    // The client is going away: clears the activity at once (the event loop may turn no
    // more), and sends nothing after.
    void unload();

private:
    struct CycleKey {
        bool enabled = false;
        QString appId;
        std::optional<QString> trackId;
        bool isPlaying = false;
        bool operator==(const CycleKey&) const = default;
    };
    CycleKey cycleKey() const;
    void startCycle();
    void syncPresence();

    DiscordStatusStore& status_;
    HostCommands* host_;
    std::optional<PresencePlayback> playback_; // none until mounted
    CycleKey cycle_;
    double lastPosition_ = 0;
    bool unloaded_ = false;
    Subscription watchStatus_;
};

} // namespace zefo
