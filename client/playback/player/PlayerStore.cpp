/*
 * Holds the player's state and drives the audio output: commands change the state and call the
 * output, whose events come back here and change the state again. Playback follows `order`, a list
 * of queue indexes, with `cursor` as the place in it. When a track change is reported to the
 * listen listeners, that happens first, while the state still holds the old track and its
 * position. A start position waits in pendingStart until the output knows the track's length.
 * Playback is saved to the preferences along the way and restored by the constructor.
 */
#include "PlayerStore.h"

#include "PlayReport.h"
#include "player/StoredPlayback.h"
#include "player/VolumePreference.h"
#include "prefs/Preferences.h"
#include "services/ServiceAccess.h"

#include <cmath>

namespace zefo {

namespace {

// Restored playback starts out paused. A stored cursor that leads to no entry leaves the queue in
// place but no current track.
PlayerState initialState(const Preferences& preferences) {
    PlayerState state;
    state.volume = parseVolume(preferences.get(kVolumePreferenceKey));
    if (auto stored = parseStoredPlayback(preferences.get(PlayerStore::kStoredPlaybackKey))) {
        state.queue = std::move(stored->queue);
        state.context = stored->context;
        state.order = std::move(stored->order);
        state.cursor = stored->cursor;
        state.positionSeconds = stored->positionSeconds;
        state.isShuffled = stored->isShuffled;
        state.repeatMode = stored->repeatMode;
        if (const Track* current = state.entryAt(state.cursor)) {
            state.track = *current;
            // Set even for position 0, because seekTo moves an existing pendingStart but doesn't
            // create one; a seek before the first play would otherwise be lost.
            state.pendingStart = PendingStart{current->id, state.positionSeconds};
        }
    }
    return state;
}

} // namespace

PlayerStore::PlayerStore(Preferences& preferences, const ServiceAccess* access, RandomIndex random)
    : preferences_(preferences)
    , access_(access)
    , random_(std::move(random)) {
    setState(initialState(preferences_));
    sinceSave_.start();
}

PlayerStore::~PlayerStore() = default;

void PlayerStore::setOutput(AudioOutput* output) {
    // Passing null detaches the output. silent_ then takes its place, so the calls on output_ need
    // no null check.
    output_ = output ? output : &silent_;
}

void PlayerStore::startTrack(const Track& track) {
    // Each start counts as a new play, so a track repeated by repeat-one can be reported again.
    reportedTrackId_.reset();
    // A position meant for another track is dropped; one for this track stays for the output to
    // apply.
    if (state().pendingStart && state().pendingStart->trackId != track.id)
        update([](PlayerState& s) { s.pendingStart.reset(); });
    output_->startTrack(track);
}

void PlayerStore::playQueue(const QList<Track>& tracks, int start, const PlayOptions& options) {
    if (tracks.isEmpty())
        return;
    const int count = int(tracks.size());
    start = std::clamp(start, 0, count - 1);
    // A queue with a context or with keepOrder plays in the given order even while shuffle is on;
    // the shuffle flag itself stays as it was.
    const bool shuffle = !options.context && !options.keepOrder && state().isShuffled;
    QList<int> order = buildOrder(count, start, shuffle, random_);
    // A shuffled order has the start in front. With 5 tracks and start 3, the cursor is 3 in plain
    // order and 0 in shuffled order.
    const int cursor = shuffle ? 0 : start;

    // Must come before the update, which overwrites the track and position the event is made of.
    notifyListen(ListenReason::Replaced);
    const Track& startTrackRecord = tracks.at(start);
    const double startAt = options.startAt.value_or(0);
    update([&](PlayerState& s) {
        s.queue = tracks;
        s.context = options.context;
        s.order = std::move(order);
        s.cursor = cursor;
        s.track = startTrackRecord;
        s.positionSeconds = startAt;
        s.error.reset();
        if (startAt != 0)
            s.pendingStart = PendingStart{startTrackRecord.id, startAt};
        else
            s.pendingStart.reset();
    });

    // Clearing the output matters here: the next togglePlay finds nothing loaded and starts this
    // track.
    if (!options.autoplay) {
        output_->stopActive();
        update([](PlayerState& s) { s.isPlaying = false; });
        return;
    }
    startTrack(*state().track);
}

void PlayerStore::appendQueue(const QList<Track>& tracks) {
    if (tracks.isEmpty())
        return;
    update([&](PlayerState& s) {
        for (const Track& track : tracks) {
            // The size before the append is the new entry's index: a queue of 3 gets 3, then 4.
            // Added tracks play last, also in a shuffled order.
            s.order.append(int(s.queue.size()));
            s.queue.append(track);
        }
    });
    savePlayback();
}

void PlayerStore::playNext(const Track& track) {
    // With nothing to come after, the track becomes a queue of its own.
    if (!state().track || state().queue.isEmpty()) {
        playQueue({track}, 0);
        return;
    }
    update([&](PlayerState& s) {
        const int index = int(s.queue.size());
        s.queue.append(track);
        // The track joins the end of the queue, and only its place in the order makes it next:
        // order 2, 0, 1 with cursor 0 becomes 2, 3, 0, 1.
        s.order.insert(std::clamp<qsizetype>(s.cursor + 1, 0, s.order.size()), index);
    });
    savePlayback();
}

void PlayerStore::addToQueue(const Track& track) {
    if (!state().track || state().queue.isEmpty()) {
        playQueue({track}, 0);
        return;
    }
    appendQueue({track});
}

void PlayerStore::moveInQueue(int from, int to) {
    const PlayerState& s = state();
    const int size = int(s.order.size());
    // Both places must lie after the cursor, so that a move never shifts the current track away
    // from it.
    if (from == to || from <= s.cursor || to <= s.cursor || from >= size || to >= size)
        return;
    update([&](PlayerState& next) { next.order.move(from, to); });
    savePlayback();
}

// Rebuilds the queue from the entries up to the current one, in the order they were played. With
// order 2, 0, 1 and cursor 1, the new queue holds the old tracks 2 and 0, the order is 0, 1 and
// the cursor stays 1.
void PlayerStore::trimUpcoming() {
    const PlayerState& s = state();
    QList<Track> kept;
    for (int position = 0; position <= s.cursor && position < s.order.size(); ++position) {
        if (const Track* track = s.entryAt(position))
            kept.append(*track);
    }
    if (kept.isEmpty())
        return;
    update([&](PlayerState& next) {
        const int count = int(kept.size());
        next.queue = kept;
        next.order = buildOrder(count, 0, false);
        next.cursor = count - 1;
    });
    savePlayback();
}

void PlayerStore::togglePlay() {
    if (!state().track)
        return;
    // After a failure (the service away, a stream cut off) the output holds nothing that could
    // resume: the press loads the track again, from where it stopped.
    if (state().error && !state().isPlaying) {
        retryCurrent();
        return;
    }
    // Nothing loaded yet (restored or adopted playback): the press starts the current track.
    if (!output_->togglePlay())
        startTrack(*state().track);
}

void PlayerStore::retryCurrent() {
    // Copied, because the state is updated before the track is started.
    const Track track = *state().track;
    const double at = state().positionSeconds;
    update([&](PlayerState& s) {
        s.error.reset();
        if (at > 0)
            s.pendingStart = PendingStart{track.id, at};
    });
    startTrack(track);
}

void PlayerStore::jumpTo(int position) {
    const Track* target = state().entryAt(position);
    if (!target)
        return;
    const Track track = *target;
    // Jumping to the current entry restarts it without a listen event.
    if (position != state().cursor)
        notifyListen(position < state().cursor ? ListenReason::Back : ListenReason::Skipped);
    makeCurrent(position, track);
}

void PlayerStore::seekTo(double seconds) {
    // Without a track or a known length the range is 0 to 0, so every seek ends at 0. In a 200 s
    // track a seek to 300 ends at 200.
    const double duration = state().track ? std::max(0.0, state().track->durationSeconds) : 0.0;
    const double target = std::isfinite(seconds) ? std::clamp(seconds, 0.0, duration) : 0.0;
    const bool sought = output_->seekActive(target);
    update([&](PlayerState& s) {
        s.positionSeconds = target;
        // Before the length is known the seek waits with the start.
        if (!sought && s.pendingStart && s.track && s.pendingStart->trackId == s.track->id)
            s.pendingStart->seconds = target;
    });
    savePlayback();
}

void PlayerStore::nextTrack() {
    advance(+1, false);
}

void PlayerStore::previousTrack() {
    // Going back to the start is a seek within the same track, so no listen event is sent.
    if (state().positionSeconds > 3)
        seekTo(0);
    else
        advance(-1, false);
}

// `ended` tells a track that ran out from a step by hand; `report` set to false moves on without a
// listen event.
void PlayerStore::advance(int step, bool ended, bool report) {
    const PlayerState& s = state();
    // Repeat-one holds only when the track ran out. A step by hand moves on and wraps around the
    // ends, as with repeat-all.
    if (ended && s.repeatMode == RepeatMode::One && s.track) {
        startTrack(*s.track);
        return;
    }
    if (s.queue.isEmpty() || s.order.isEmpty())
        return;
    const int length = int(s.order.size());
    const int target = s.cursor + step;
    if (s.repeatMode == RepeatMode::Off && (target < 0 || target >= length)) {
        // The provider is asked only past the last entry with repeat off, not before the first.
        if (target >= length && continuation_) {
            continueAfterProvider(step, ended, report, s.cursor);
            return;
        }
        finishAtEnd(ended);
        return;
    }
    // In C++ the remainder of a negative number is not positive, hence the added length: from
    // cursor 0 of 5, a step of −1 gives −1, then 4, the last entry.
    const int cursor = ((target % length) + length) % length;
    const Track* next = s.entryAt(cursor);
    if (!next)
        return; // a missing entry: nothing to move to
    // Copied before the listeners and the update run, as either may change the queue behind the
    // pointer.
    const Track track = *next;
    if (report)
        notifyListen(ended ? ListenReason::Ended
                           : (step < 0 ? ListenReason::Back : ListenReason::Skipped));
    makeCurrent(cursor, track);
}

void PlayerStore::makeCurrent(int cursor, const Track& track) {
    // The state comes first, since the output can read the current track from it while starting.
    showEntry(cursor, track);
    startTrack(track);
}

void PlayerStore::finishAtEnd(bool ended) {
    // The track stays current at its end; a manual step past either end does nothing.
    if (ended)
        update([](PlayerState& s) { s.isPlaying = false; });
}

QCoro::Task<> PlayerStore::continueAfterProvider(int step, bool ended, bool report,
                                                 int cursorAtCall) {
    // Taken before the wait: once it has expired, the store is gone and no member may be touched.
    std::weak_ptr<int> alive = alive_;
    bool grew = false;
    try {
        grew = co_await continuation_();
    } catch (...) {
        // A provider that throws counts as one with nothing more to offer.
        grew = false;
    }
    // The expiry check has to stand first, because state() belongs to the store.
    if (alive.expired() || state().cursor != cursorAtCall)
        co_return; // the player has moved on meanwhile: the answer no longer applies
    // A true answer must mean that entries were added here: advance repeats its checks and would
    // otherwise ask the provider again.
    if (grew)
        advance(step, ended, report);
    else
        finishAtEnd(ended);
}

Subscription PlayerStore::subscribeListen(ListenListener listener) {
    return listenListeners_.add(std::move(listener));
}

void PlayerStore::notifyListen(ListenReason reason) {
    const PlayerState& s = state();
    if (!s.track)
        return;
    // The event holds copies, so a listener that changes the player doesn't alter what the next
    // one receives.
    const ListenEvent event{*s.track, s.positionSeconds, reason, s.context};
    listenListeners_.notify(event);
}

void PlayerStore::setContinuation(Continuation provider) {
    continuation_ = std::move(provider);
}

void PlayerStore::toggleShuffle() {
    const PlayerState& s = state();
    if (s.isWave())
        return;
    const bool shuffle = !s.isShuffled;
    if (s.queue.isEmpty()) {
        update([&](PlayerState& next) { next.isShuffled = shuffle; });
        return;
    }
    // Finds the current track's queue index so that it stays current in the new order. With order
    // 2, 0, 1 and cursor 0, switching shuffle off gives 0, 1, 2 and cursor 2. The order is rebuilt
    // from the queue, so earlier moves and "play next" placements are lost.
    const int current = s.cursor >= 0 && s.cursor < s.order.size() ? s.order.at(s.cursor) : 0;
    const int count = int(s.queue.size());
    const int start = current >= 0 && current < count ? current : 0;
    QList<int> order = buildOrder(count, start, shuffle, random_);
    update([&](PlayerState& next) {
        next.isShuffled = shuffle;
        next.order = std::move(order);
        next.cursor = shuffle ? 0 : start;
    });
    savePlayback();
}

void PlayerStore::cycleRepeat() {
    RepeatMode::Value next = RepeatMode::Off;
    switch (state().repeatMode) {
    case RepeatMode::Off:
        // The wave skips repeat-all and goes from off to one and back.
        next = state().isWave() ? RepeatMode::One : RepeatMode::All;
        break;
    case RepeatMode::All:
        next = RepeatMode::One;
        break;
    case RepeatMode::One:
        next = RepeatMode::Off;
        break;
    }
    update([&](PlayerState& s) { s.repeatMode = next; });
    savePlayback();
}

void PlayerStore::setVolume(double value) {
    // Checked before the clamp, which would let NaN through.
    if (!std::isfinite(value))
        return;
    const double volume = std::clamp(value, 0.0, 1.0);
    // The gain is the square of the linear volume: 0.5 gives 0.25. Volume 0 also mutes, and any
    // other value unmutes.
    output_->applyVolume(volume * volume, volume == 0);
    preferences_.set(kVolumePreferenceKey, volumeText(volume));
    update([&](PlayerState& s) {
        s.volume = volume;
        s.isMuted = volume == 0;
    });
}

void PlayerStore::toggleMute() {
    // The volume is left alone, so unmuting returns to it.
    const bool muted = !state().isMuted;
    output_->setMuted(muted);
    update([&](PlayerState& s) { s.isMuted = muted; });
}

void PlayerStore::savePlayback() {
    // Every save restarts the timer, so the periodic save in positionChanged counts from the
    // latest one. Without a track the stored text stays untouched.
    sinceSave_.restart();
    if (!state().track)
        return;
    preferences_.set(kStoredPlaybackKey, storedPlaybackText(state()));
}

void PlayerStore::positionChanged(double seconds) {
    if (!std::isfinite(seconds))
        return;
    update([&](PlayerState& s) { s.positionSeconds = seconds; });
    reportPlay(seconds);
    // Position events come in during play; this limits the writes they cause to one in about 5 s.
    if (sinceSave_.elapsed() > 5000)
        savePlayback();
}

void PlayerStore::playRequested() {
    update([](PlayerState& s) {
        s.isPlaying = true;
        s.error.reset();
    });
}

void PlayerStore::paused() {
    update([](PlayerState& s) { s.isPlaying = false; });
    savePlayback();
}

void PlayerStore::bufferingChanged(bool buffering) {
    update([&](PlayerState& s) { s.isBuffering = buffering; });
}

void PlayerStore::failed(const QString& message) {
    // The track and position are kept: togglePlay sees the error on a stopped player and loads the
    // track again from there.
    update([&](PlayerState& s) {
        s.isPlaying = false;
        s.isBuffering = false;
        s.error = message;
    });
}

void PlayerStore::streamLinkRenewed(const QString& trackId, const QString& url, bool current) {
    update([&](PlayerState& s) {
        // The same track may be queued more than once. The current track is a separate copy and
        // needs its own update.
        for (Track& entry : s.queue) {
            if (entry.id == trackId)
                entry.streamUrl = url;
        }
        if (current && s.track && s.track->id == trackId)
            s.track->streamUrl = url;
    });
}

void PlayerStore::showEntry(int position, const Track& track) {
    // Leaves isPlaying and pendingStart alone; those are up to the callers and the output's
    // events.
    update([&](PlayerState& s) {
        s.cursor = position;
        s.track = track;
        s.positionSeconds = 0;
        s.error.reset();
    });
}

void PlayerStore::durationKnown(double seconds) {
    const double rounded = std::round(seconds);
    update([&](PlayerState& s) {
        if (!s.track)
            return;
        if (s.pendingStart && s.pendingStart->trackId == s.track->id)
            s.pendingStart.reset();
        // Small differences keep the record's length: for 200 s, a reported 201.3 rounds to 201
        // and is ignored, while 203 replaces it.
        if (std::abs(rounded - s.track->durationSeconds) > 1)
            s.track->durationSeconds = rounded;
    });
}

void PlayerStore::trackLoaded() {
    savePlayback();
}

void PlayerStore::trackEnded() {
    advance(+1, true);
}

void PlayerStore::trackUnloadable() {
    bufferingChanged(false);
    // With `ended` false the repeat-one branch, which would load the same track again, is passed
    // over.
    advance(+1, false, false);
}

void PlayerStore::crossfadeStarted(int position, const Track& track) {
    // The output is already playing the new track, so startTrack is not called and its resets are
    // done here.
    reportedTrackId_.reset();
    update([](PlayerState& s) { s.pendingStart.reset(); });
    notifyListen(ListenReason::Ended);
    showEntry(position, track);
    savePlayback();
}

void PlayerStore::reportPlay(double positionSeconds) {
    const std::optional<Track>& track = state().track;
    if (!track || reportedTrackId_ == track->id)
        return;
    if (positionSeconds < playReportThreshold(track->durationSeconds))
        return;
    // Marked before the token check, so a track that passes the threshold while signed out is not
    // reported later in the same play.
    reportedTrackId_ = track->id;
    if (access_ && !access_->token().isEmpty() && isReportable(track->id))
        sendPlayReport(*track);
}

// The track is taken by value: the coroutine keeps its own copy while the state may move on during
// the wait.
QCoro::Task<> PlayerStore::sendPlayReport(Track track) {
    try {
        co_await access_->send(QStringLiteral("POST"), QStringLiteral("/player/play"),
                               playReportBody(track));
    } catch (...) {
        // Background traffic: a failed report is dropped and not retried.
    }
}

void PlayerStore::resetForSignOut() {
    output_->stopAll();
    // Volume, mute, shuffle and repeat mode survive the sign-out.
    update([](PlayerState& s) {
        s.pendingStart.reset();
        s.queue.clear();
        s.context.reset();
        s.order.clear();
        s.cursor = 0;
        s.track.reset();
        s.isPlaying = false;
        s.positionSeconds = 0;
    });
    // Comes after the track is cleared: savePlayback writes nothing without one, so a late pause
    // event can't bring the stored entry back.
    preferences_.remove(kStoredPlaybackKey);
}

} // namespace zefo
