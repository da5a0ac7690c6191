/*
 * Funnels three triggers, a new track, the panel opening and a token arriving, into loadCurrent,
 * which checks all the conditions again. The triggers can therefore come in any order: whichever
 * completes the set starts the load.
 */
#include "CurrentTrackLyrics.h"

#include "LyricsStore.h"
#include "player/PlayerStore.h"
#include "services/ServiceAccess.h"

namespace zefo {

CurrentTrackLyrics::CurrentTrackLyrics(LyricsStore& lyrics, PlayerStore& player,
                                       const ServiceAccess& access)
    : lyrics_(lyrics)
    , player_(player)
    , access_(access) {
    playerWatch_ = player_.subscribe([this](const PlayerState& now, const PlayerState& prev) {
        if (now.track != prev.track)
            loadCurrent();
    });
    lyricsWatch_ = lyrics_.subscribe([this](const LyricsState& now, const LyricsState& prev) {
        // Only the change from closed to open counts; the store's other updates, such as those of
        // a load, must not start another one.
        if (now.isOpen && !prev.isOpen)
            loadCurrent();
    });
}

CurrentTrackLyrics::~CurrentTrackLyrics() = default;

void CurrentTrackLyrics::accountChanged(const AccountSnapshot& now, const AccountSnapshot& prev) {
    if (now.hasToken && !prev.hasToken)
        loadCurrent();
}

void CurrentTrackLyrics::loadCurrent() {
    const auto& track = player_.state().track;
    if (lyrics_.state().isOpen && track && !access_.token().isEmpty())
        lyrics_.load(*track);
}

} // namespace zefo
