#pragma once

#include "AudioOutput.h"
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
// through AudioOutput; until one is attached the store is silent.
class PlayerStore : public Store<PlayerState> {
public:
    static inline const QString kSessionKey = QStringLiteral("zefo.player.session");

    using ListenListener = std::function<void(const ListenEvent&)>;
    // Asked to extend the queue when playback would run past its end; yields true when the
    // queue grew.
    using Continuation = std::function<QCoro::Task<bool>()>;

    // `access` (may be null) carries the play reports. The stored session and the volume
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

    void advance(int step, bool ended, bool report = true);
    Subscription subscribeListen(ListenListener listener);
    void notifyListen(ListenReason reason);
    void setContinuation(Continuation provider);
    void saveSession();
    void reportPlay(double positionSeconds);

    // For the audio output.
    const std::optional<PendingStart>& pendingStart() const { return pendingStart_; }
    void setPendingStart(std::optional<PendingStart> pending) {
        pendingStart_ = std::move(pending);
    }
    // A track starts (also a crossfade start): the next play report may go out.
    void markTrackStarted() { reportedTrackId_.reset(); }
    const std::optional<QString>& reportedTrackId() const { return reportedTrackId_; }
    // A position update of the current track: position, play report, periodic save.
    void updatePosition(double seconds);

    // What the audio output reports back.
    // The active channel was asked to play: playing, and the last failure is cleared.
    void outputPlays();
    // The active channel paused (also at a track's end); the session is saved.
    void outputPaused();
    void setBuffering(bool buffering);
    // Playback stopped on a failure: not playing, not buffering, `message` shown.
    void outputFailed(const QString& message);
    // A fresh stream link for every queue entry with `trackId`, and for the current track
    // too when `includeCurrent`.
    void replaceStreamUrl(const QString& trackId, const QString& url, bool includeCurrent);
    // The entry at `position` is current from its start (a crossfade has started it).
    void showEntry(int position, const Track& track);
    // The loaded file is this long: the current track (not its queue entries) takes it.
    void correctDuration(double seconds);

    // Sign-out: stop everything and forget the queue and the stored session.
    void resetForSignOut();

private:
    void startTrack(const Track& track);
    // The entry at `cursor` becomes current from its start, and starts.
    void makeCurrent(int cursor, const Track& track);
    void finishAtEnd(bool ended);
    QCoro::Task<> continueAfterProvider(int step, bool ended, bool report, int cursorAtCall);
    QCoro::Task<> sendPlayReport(Track track);

    Preferences& preferences_;
    const ServiceAccess* access_;
    RandomIndex random_;
    SilentOutput silent_;
    AudioOutput* output_ = &silent_;
    std::optional<PendingStart> pendingStart_;
    std::optional<QString> reportedTrackId_;
    Continuation continuation_;
    Listeners<const ListenEvent&> listenListeners_;
    QElapsedTimer sinceSave_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace zefo
