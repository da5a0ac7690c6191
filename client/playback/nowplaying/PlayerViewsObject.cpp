/*
 * Bridges three stores to QML: getters read the stores' current state and the invokable calls are
 * passed on to them, so the one value kept here is the last announced state of the lyrics button.
 * Subscriptions made in the constructor turn store changes into property signals. The button
 * depends on two stores, so both of their subscriptions lead to refreshLyricsButton.
 */
#include "PlayerViewsObject.h"

#include "NowPlayingStore.h"
#include "PlayerViewRules.h"
#include "lyrics/LyricsStore.h"

namespace zefo {

PlayerViewsObject::PlayerViewsObject(PlayerStyleStore& style, NowPlayingStore& nowPlaying,
                                     LyricsStore& lyrics, QObject* parent)
    : QObject(parent)
    , style_(style)
    , nowPlaying_(nowPlaying)
    , lyrics_(lyrics) {
    styleWatch_ =
        style_.subscribe([this](const PlayerStyleState& now, const PlayerStyleState& prev) {
            if (now.style != prev.style)
                emit styleChanged();
        });
    nowPlayingWatch_ =
        nowPlaying_.subscribe([this](const NowPlayingState&, const NowPlayingState&) {
            emit isNowPlayingOpenChanged();
            refreshLyricsButton();
        });
    lyricsWatch_ = lyrics_.subscribe(
        [this](const LyricsState&, const LyricsState&) { refreshLyricsButton(); });
    // lyricsButtonActive_ starts as false, while the stores may already have both the lyrics and
    // the full-screen player open.
    refreshLyricsButton();
}

PlayerViewsObject::~PlayerViewsObject() = default;

void PlayerViewsObject::refreshLyricsButton() {
    const bool active = lyricsButtonActive();
    // The getter works the value out afresh; the kept copy exists so that the signal goes out only
    // on a real change.
    if (active == lyricsButtonActive_)
        return;
    lyricsButtonActive_ = active;
    emit lyricsButtonActiveChanged();
}

PlayerStyle::Value PlayerViewsObject::style() const {
    return style_.state().style;
}

bool PlayerViewsObject::isNowPlayingOpen() const {
    return nowPlaying_.state().isNowPlayingOpen;
}

bool PlayerViewsObject::lyricsButtonActive() const {
    return playerviews::lyricsButtonActive(lyrics_.state().isOpen, isNowPlayingOpen());
}

void PlayerViewsObject::setStyle(PlayerStyle::Value style) {
    style_.setStyle(style);
}

void PlayerViewsObject::openNowPlaying() {
    nowPlaying_.openNowPlaying();
}

void PlayerViewsObject::closeNowPlaying() {
    nowPlaying_.closeNowPlaying();
}

void PlayerViewsObject::pressLyricsButton() {
    if (lyricsButtonActive()) {
        lyrics_.close();
        return;
    }
    showLyrics();
}

void PlayerViewsObject::showLyrics() {
    lyrics_.open();
    nowPlaying_.openNowPlaying();
}

} // namespace zefo
