#pragma once

// What the listener of bench/soak does to the whole client, through the client's own stores
// and actions: the wave playing, natural track ends crossfading into the next (reached by
// seeking close to the end), skips, the full-screen lyrics, the pages, edits of the queue.
#include "ProcessGauges.h"
#include "app/ClientApp.h"
#include "shell/DetailAddresses.h"
#include "wave/WaveRules.h"

#include <QCoroTask>

#include <QStringList>
#include <algorithm>

namespace soakbench {

using benchgauges::idle;
using benchgauges::waitFor;

// Seconds before its end that a track is sought to for a crossfade: the preload starts at
// once, the crossfade (2 s) a moment later.
constexpr double kCrossfadeLeadSeconds = 3.5;
// How long a change may take before it counts as a stall.
constexpr int kChangeTimeoutMs = 15000;

class Listener {
public:
    explicit Listener(zefo::ClientApp& client)
        : client_(client) {}

    const zefo::PlayerState& player() const { return client_.music().player().state(); }
    QString trackId() const { return player().track ? player().track->id : QString(); }
    bool playing() const {
        const zefo::PlayerState& s = player();
        return s.track && s.isPlaying && !s.isBuffering && !s.error && s.positionSeconds > 0.5;
    }

    // The wave has nothing more to offer: the demo catalogue holds little more than a hundred
    // playable tracks and the wave never queues one twice, so a long soak plays it out. A
    // listener then starts the wave afresh.
    bool waveRanOut() const {
        const zefo::PlayerState& s = player();
        return s.isWave() && zefo::upcomingCount(s) == 0 &&
               !client_.music().waveRadio().isExtending();
    }

    // Starts the wave afresh from the discover list, as a row of the wave page does when the
    // wave is not playing (its main button would only pause and resume the played-out one).
    bool restartWave() {
        zefo::MusicStores& music = client_.music();
        QCoro::waitFor(music.waveRadio().startWave(music.catalogue().state().discover, 0));
        return waitFor([this] { return playing(); }, 30000);
    }

    // What the player shows, for the log when a change stalls.
    QString describe() const {
        const zefo::PlayerState& s = player();
        return QStringLiteral("upcoming=%1 queue=%2 playing=%3 buffering=%4 error=%5 position=%6 "
                              "wave-loading=%7")
            .arg(zefo::upcomingCount(s))
            .arg(s.queue.size())
            .arg(s.isPlaying)
            .arg(s.isBuffering)
            .arg(s.error.value_or(QStringLiteral("none"))
                     .replace(QLatin1Char(' '), QLatin1Char('_')))
            .arg(s.positionSeconds, 0, 'f', 1)
            .arg(client_.music().waveStatus().state().loading);
    }

    bool startWave() {
        client_.music().waveView().press();
        return waitFor([this] { return playing(); }, 30000);
    }

    // The current track runs to its end and crossfades into the next; false on a stall.
    bool crossfadeIntoNext() {
        const QString before = trackId();
        const double duration = player().track ? player().track->durationSeconds : 0;
        if (duration <= kCrossfadeLeadSeconds)
            return skip();
        client_.music().player().seekTo(duration - kCrossfadeLeadSeconds);
        return waitForChangeFrom(before);
    }

    bool skip() {
        const QString before = trackId();
        client_.music().player().nextTrack();
        return waitForChangeFrom(before);
    }

    bool waitForChangeFrom(const QString& before, int timeoutMs = kChangeTimeoutMs) {
        return waitFor([&] { return trackId() != before && playing(); }, timeoutMs);
    }

    void openLyrics() {
        client_.music().playerViews().openNowPlaying();
        client_.music().lyricsView().open();
    }
    void closeLyrics() {
        client_.music().lyricsView().close();
        client_.music().playerViews().closeNowPlaying();
    }
    // The lyrics of the current track are shown (or known to be missing).
    bool lyricsSettled() const {
        const zefo::LyricsState& s = client_.music().lyrics().state();
        return s.isOpen && s.trackId == trackId() &&
               (s.status == zefo::LyricsStatus::Ready || s.status == zefo::LyricsStatus::Missing);
    }
    // Opens the full-screen lyrics until they are there (or `timeoutMs` passes), then closes.
    bool showLyrics(int timeoutMs) {
        openLyrics();
        const bool shown = waitFor([this] { return lyricsSettled(); }, timeoutMs);
        idle(300);
        closeLyrics();
        return shown;
    }

    // The next page of a round through the screens: the wave, the library, search, the
    // current track's album and artist, the profile and the settings.
    QString openNextPage() {
        const QString address = pageAddress(pageTurn_++);
        client_.shell().history().route(address);
        return address;
    }

    // One edit of the queue, in turn: an earlier track again next, the next two swapped, an
    // earlier track at the end.
    void editQueue() {
        zefo::PlayerStore& store = client_.music().player();
        const zefo::PlayerState& s = player();
        const zefo::Track* earlier = s.entryAt(std::max(0, s.cursor - 2));
        switch (queueTurn_++ % 3) {
        case 0:
            if (earlier)
                store.playNext(*earlier);
            break;
        case 1:
            store.moveInQueue(s.cursor + 1, s.cursor + 2);
            break;
        default:
            if (earlier)
                store.addToQueue(*earlier);
            break;
        }
    }

private:
    QString pageAddress(int turn) const {
        const zefo::Track* track = player().track ? &*player().track : nullptr;
        switch (turn % 7) {
        case 0:
            return QStringLiteral("/library");
        case 1:
            return QStringLiteral("/search");
        case 2:
            if (track && track->albumId)
                return zefo::addresses::albumById(*track->albumId);
            return QStringLiteral("/library");
        case 3:
            if (track && track->artists && !track->artists->isEmpty() && track->artists->first().id)
                return zefo::addresses::artistById(*track->artists->first().id);
            return QStringLiteral("/search");
        case 4:
            return QStringLiteral("/profile");
        case 5:
            return QStringLiteral("/settings");
        default:
            return QStringLiteral("/");
        }
    }

    zefo::ClientApp& client_;
    int pageTurn_ = 0;
    int queueTurn_ = 0;
};

} // namespace soakbench
