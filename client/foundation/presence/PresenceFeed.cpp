/*
 * Turns player reports and status changes into presence calls on the host. A key made of the
 * switch, the application id, the track id and the playing flag defines a cycle: a new key sends
 * at once, while within a cycle only a jump in position does. Without a host nothing is subscribed
 * or sent, and unloading ends the feed for good.
 */
#include "PresenceFeed.h"

#include "DiscordStatusStore.h"
#include "desktop/HostCommands.h"

#include <cmath>
#include <limits>

namespace zefo {

quint32 wholeSeconds(double seconds) {
    // Written as a negation so that NaN, which fails every comparison, gives 0 too.
    if (!(seconds > 0))
        return 0;
    const double rounded = std::floor(seconds + 0.5);
    // Checked before the cast, because converting a double outside the integer's range is
    // undefined; infinity also ends here.
    if (rounded >= double(std::numeric_limits<quint32>::max()))
        return std::numeric_limits<quint32>::max();
    return quint32(rounded);
}

QJsonObject presenceTrack(const PresencePlayback::Track& track, double positionSeconds,
                          bool isPlaying) {
    QJsonObject json{
        {QStringLiteral("title"), track.title},
        {QStringLiteral("artist"), track.artist},
        {QStringLiteral("album"), track.album ? QJsonValue(*track.album) : QJsonValue()},
        {QStringLiteral("duration_seconds"), qint64(wholeSeconds(track.durationSeconds))},
        {QStringLiteral("position_seconds"), qint64(wholeSeconds(positionSeconds))},
        {QStringLiteral("is_playing"), isPlaying},
    };
    // An absent cover leaves its key out, whereas an absent album is sent as null.
    if (track.coverUrl)
        json.insert(QStringLiteral("cover_url"), *track.coverUrl);
    return json;
}

PresenceFeed::PresenceFeed(DiscordStatusStore& status, HostCommands* host)
    : status_(status)
    , host_(host) {
    if (!host_)
        return;
    watchStatus_ = status_.subscribe([this](const auto&, const auto&) {
        // Until the first player report there is no playback, and cycleKey would dereference an
        // empty optional.
        if (playback_ && cycleKey() != cycle_)
            startCycle();
    });
}

void PresenceFeed::playerChanged(const PresencePlayback& now) {
    if (!host_ || unloaded_)
        return;
    const bool mounting = !playback_;
    playback_ = now;
    if (mounting || cycleKey() != cycle_) {
        startCycle();
        return;
    }
    // Normal playback moves in small steps, which Discord draws by itself; a seek does not.
    const double previous = std::exchange(lastPosition_, now.positionSeconds);
    // The comparison is with the previous report, not the last position sent, so small steps do
    // not add up to a jump. Seeking backwards counts as well, through the absolute value.
    if (std::abs(now.positionSeconds - previous) > kPositionJumpSeconds)
        syncPresence();
}

void PresenceFeed::unload() {
    if (!host_ || unloaded_)
        return;
    // Set before the clear so that later player reports return early; dropping the subscription
    // does the same for status changes, and nothing can set the presence again.
    unloaded_ = true;
    watchStatus_.reset();
    host_->discordPresenceClearNow();
}

PresenceFeed::CycleKey PresenceFeed::cycleKey() const {
    const DiscordStatusState& status = status_.state();
    std::optional<QString> trackId;
    if (playback_->track)
        trackId = playback_->track->id;
    return {status.enabled, status.appId, trackId, playback_->isPlaying};
}

void PresenceFeed::startCycle() {
    cycle_ = cycleKey();
    syncPresence();
    // Later jumps are measured from the position this cycle began with, not from the previous
    // track's.
    lastPosition_ = playback_->positionSeconds;
}

void PresenceFeed::syncPresence() {
    const DiscordStatusState& status = status_.state();
    // Not awaited: the host answers success whatever Discord does, and a failure changes
    // nothing here.
    if (!status.enabled || status.appId.isEmpty() || !playback_->track) {
        // Also reached when the switch goes off or the track ends, which removes what was shown
        // before.
        host_->discordPresenceClear();
        return;
    }
    host_->discordPresenceSet(
        status.appId,
        presenceTrack(*playback_->track, playback_->positionSeconds, playback_->isPlaying));
}

} // namespace zefo
