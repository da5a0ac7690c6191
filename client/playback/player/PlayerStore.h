#pragma once

#include "AudioOutput.h"
#include "OutputEvents.h"
#include "PlayOrder.h"
#include "PlayerState.h"
#include "store/Store.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace zefo {

class Preferences;
class ServiceAccess;

// Options of PlayerStore::playQueue.
struct PlayOptions {
    std::optional<QString> context; // "wave", or null for an ordinary queue
    bool keepOrder = false;
    std::optional<double> startAt;
    bool autoplay = true; // only an explicit false suppresses the start
};

// The single record of what the client plays, with its actions. The audio side is reached
// through AudioOutput and reports back through outputEvents(); until an output is attached
// the store is silent.
class PlayerStore : public Store<PlayerState>, private OutputEvents {
public:
    static inline const QString kStoredPlaybackKey = QStringLiteral("zefo.player.session");

    using ListenListener = std::function<void(const ListenEvent&)>;
    // Asked to extend the queue when playback would run past its end; yields true when the
    // queue grew.
    using Continuation = std::function<QCoro::Task<bool>()>;

    // `access` (may be null) carries the play reports. The stored playback and the volume
    // preference are read here.
    PlayerStore(Preferences& preferences, const ServiceAccess* access,
                RandomIndex random = systemRandomIndex);
    ~PlayerStore();

    void setOutput(AudioOutput* output);

    void playQueue(const QList<Track>& tracks, int start = 0, const PlayOptions& options = {});
    void appendQueue(const QList<Track>& tracks);
    void playNext(const Track& track);
    void addToQueue(const Track& track);
    void moveInQueue(int from, int to);
    void trimUpcoming();
    void togglePlay();
    void jumpTo(int position);
    void seekTo(double seconds);
    void nextTrack();
    void previousTrack();
    void toggleShuffle();
    void cycleRepeat();
    void setVolume(double value);
    void toggleMute();

    Subscription subscribeListen(ListenListener listener);
    void setContinuation(Continuation provider);
    void savePlayback();

    // Sign-out: stop everything and forget the queue and the stored playback.
    void resetForSignOut();

    // Where the attached output reports what it does.
    OutputEvents& outputEvents() { return *this; }

private:
    // OutputEvents.
    const PlayerState& playerState() const override { return state(); }
    void playRequested() override;
    // The playback is stored.
    void paused() override;
    void bufferingChanged(bool buffering) override;
    // Position, play report, periodic save.
    void positionChanged(double seconds) override;
    // The current track (not its queue entries) takes the rounded length when it differs by
    // more than a second.
    void durationKnown(double seconds) override;
    void trackLoaded() override;
    void trackEnded() override;
    void trackUnloadable() override;
    // Not playing, not buffering, `message` shown.
    void failed(const QString& message) override;
    void streamLinkRenewed(const QString& trackId, const QString& url, bool current) override;
    void crossfadeStarted(int position, const Track& track) override;

    void advance(int step, bool ended, bool report = true);
    void notifyListen(ListenReason reason);
    // Every start of a track goes through here: it may be reported once.
    void startTrack(const Track& track);
    // The current track loaded again after a failure, at the position it had reached.
    void retryCurrent();
    // The entry at `position` is current from its start.
    void showEntry(int position, const Track& track);
    // The entry at `cursor` becomes current from its start, and starts.
    void makeCurrent(int cursor, const Track& track);
    void reportPlay(double positionSeconds);
    void finishAtEnd(bool ended);
    QCoro::Task<> continueAfterProvider(int step, bool ended, bool report, int cursorAtCall);
    QCoro::Task<> sendPlayReport(Track track);

    Preferences& preferences_;
    const ServiceAccess* access_;
    RandomIndex random_;
    SilentOutput silent_;
    AudioOutput* output_ = &silent_;
    // The track of this start whose play report has gone out.
    std::optional<QString> reportedTrackId_;
    Continuation continuation_;
    Listeners<const ListenEvent&> listenListeners_;
    QElapsedTimer sinceSave_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace zefo
