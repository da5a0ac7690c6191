#pragma once

#include "AudioChannel.h"
#include "Fades.h"
#include "player/AudioOutput.h"
#include "player/OutputEvents.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace zefo {

class ServiceAccess;
class TransitionsStore;
struct Track;

// The player's sound: two output channels, so that one track can fade out while the next
// fades in. The active channel's events are reported to the player through OutputEvents
// (playing, buffering, error, position); the standby channel fades out the previous track or
// holds the preloaded next one. Manual changes and pause/resume use short linear fades, natural
// ends crossfade with the eased curve, tracks that fail to load are skipped, and expiring YouTube
// Music links are renewed before they play.
class PlaybackOutput final : public QObject, public AudioOutput {
    Q_OBJECT
public:
    static constexpr int kStartFadeMs = 220;
    static constexpr int kToggleFadeMs = 140;
    // The next track is loaded this long before the crossfade would begin.
    static constexpr double kPreloadLeadSeconds = 8;

    // Makes one output channel; both are made together at first use.
    using ChannelFactory = std::function<std::unique_ptr<AudioChannel>()>;

    // `access` (may be null) carries the stream-link requests.
    PlaybackOutput(OutputEvents& player, const TransitionsStore& transitions,
                   const ServiceAccess* access, ChannelFactory makeChannel,
                   QObject* parent = nullptr);
    ~PlaybackOutput() override;

    void startTrack(const Track& track) override;
    bool togglePlay() override;
    void stopActive() override;
    bool seekActive(double seconds) override;
    void applyVolume(double gain, bool muted) override;
    void setMuted(bool muted) override;
    void stopAll() override;

    // Stops every fade without running its done action.
    void cancelFades();

    // Null until the first use.
    AudioChannel* activeChannel() const;
    AudioChannel* standbyChannel() const;
    int activeIndex() const { return activeIndex_; }
    bool crossfading() const { return crossfading_; }
    const std::optional<QString>& preloadedId() const { return preloadedId_; }
    int errorStreak() const { return errorStreak_; }
    int runningFades() const { return fades_.running(); }

private:
    void ensureChannels();
    const PlayerState& state() const { return player_.playerState(); }
    QString mode() const;
    bool transitionsOff() const;
    double volumeSquared() const;
    QString sourceOf(const Track& track) const;
    bool hasToken() const;
    // Pauses a channel, empties it and gives it back its resting gain.
    void silence(AudioChannel* channel);

    void setSource(AudioChannel* channel, const QString& url);
    QCoro::Task<> renewAndStart(Track track);
    void playbackFailure(const QString& message);

    // Crossfades (PlaybackCrossfade.cpp).
    bool checkCrossfade(AudioChannel* channel);
    void preloadNext(const Track& track);
    QCoro::Task<> preloadWithFreshLink(Track track);
    void loadStandby(const QString& url);
    void crossfade(int position, const Track& track, double seconds);

    // The channel event table (PlaybackEvents.cpp).
    void onChannelEvent(AudioChannel* channel, ChannelEvent event);
    void onStandbyEvent(AudioChannel* channel, ChannelEvent event);
    void onLoadedMetadata(AudioChannel* channel);
    void onLoadError();

    OutputEvents& player_;
    const TransitionsStore& transitions_;
    const ServiceAccess* access_;
    ChannelFactory makeChannel_;
    std::array<std::unique_ptr<AudioChannel>, 2> channels_;
    int activeIndex_ = 0;
    Fades fades_;
    bool crossfading_ = false;
    std::optional<QString> preloadedId_;
    int errorStreak_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace zefo
