#pragma once

#include "WaveStatusStore.h"
#include "records/Track.h"

#include <QCoro/QCoroTask>
#include <QFuture>
#include <QList>
#include <functional>
#include <memory>
#include <optional>

namespace zefo {

class CatalogueStore;
class PlayerStore;
class ServiceAccess;
class WaveSettingsStore;
struct ListenEvent;

// The endless personal radio: asks the service for tracks in batches, keeps the player's
// queue filled ahead of the listener, reports how each track was received and restarts the
// selection when the wave's language or mood changes. Built once for the client's life: it
// wires itself to the player (listen events, the end-of-queue continuation, every state
// change) and to the wave settings, and unwires itself when destroyed.
class WaveRadio {
public:
    using Clock = std::function<qint64()>;             // milliseconds, monotonic
    using Wait = std::function<QCoro::Task<>(int ms)>; // the pause between continuation tries

    WaveRadio(const ServiceAccess& access, PlayerStore& player, WaveSettingsStore& settings,
              CatalogueStore& catalogue, WaveStatusStore& status, Clock clock = {}, Wait wait = {});
    ~WaveRadio();
    WaveRadio(const WaveRadio&) = delete;
    WaveRadio& operator=(const WaveRadio&) = delete;

    // Replaces the queue with a wave made of `list` from `start` on; an empty rest falls back
    // to the service's picks, then the discover list, then the catalogue. Yields whether a
    // wave started.
    QCoro::Task<bool> startWave(QList<Track> list = {}, int start = 0);
    // Asks for more tracks and appends them; yields true when the queue grew. Callers that
    // arrive while one extension is in flight share its result.
    QFuture<bool> extendWave();
    // Tells the service how a track was received; failures are ignored.
    void sendWaveFeedback(const Track& track, const QString& kind, double positionSeconds);
    // "Not for me": one "dislike" for the current wave track, then the next track.
    void dislikeCurrent();

    bool isExtending() const { return inFlightId_ != 0; }
    qint64 cooldownUntil() const { return cooldownUntil_; }
    int generation() const { return generation_; }

private:
    QCoro::Task<bool> runExtension(int requestId);
    void finishExtension(int requestId);
    void extendWhenLow();
    void settingsChanged();
    void heard(const ListenEvent& event);
    QCoro::Task<bool> continueWave();
    QCoro::Task<QList<Track>> fetchFirstTracks();

    const ServiceAccess& access_;
    PlayerStore& player_;
    WaveSettingsStore& settings_;
    CatalogueStore& catalogue_;
    WaveStatusStore& status_;
    Clock clock_;
    Wait wait_;

    std::optional<QFuture<bool>> inFlight_;
    int inFlightId_ = 0; // the request in flight, 0 when none
    int lastRequestId_ = 0;
    qint64 cooldownUntil_ = 0;
    int generation_ = 0;
    std::optional<QString> justDisliked_;

    Subscription listenWatch_;
    Subscription playerWatch_;
    Subscription settingsWatch_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace zefo
