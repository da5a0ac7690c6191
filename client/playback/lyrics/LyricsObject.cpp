/*
 * Joins the lyrics store and the player into the values QML reads. Changes from either side lead
 * to refresh(), which works out content, lines and active line from both states and signals
 * content and active line only when they differ from the kept values. The other properties are
 * read straight from the store, and calls from QML are passed on to the store or the player.
 */
#include "LyricsObject.h"

#include "LyricsRules.h"
#include "LyricsStore.h"
#include "player/PlayerStore.h"

namespace zefo {

namespace {

std::optional<QString> trackIdOf(const PlayerState& state) {
    return state.track ? std::optional(state.track->id) : std::nullopt;
}

} // namespace

LyricsObject::LyricsObject(LyricsStore& store, PlayerStore& player, QObject* parent)
    : QObject(parent)
    , store_(store)
    , player_(player) {
    storeWatch_ = store_.subscribe([this](const LyricsState& now, const LyricsState& prev) {
        if (now.isOpen != prev.isOpen)
            Q_EMIT isOpenChanged();
        if (now.trackId != prev.trackId)
            Q_EMIT trackIdChanged();
        if (now.status != prev.status)
            Q_EMIT statusChanged();
        if (now.lyrics != prev.lyrics)
            Q_EMIT lyricsChanged();
        refresh();
    });
    playerWatch_ = player_.subscribe([this](const PlayerState& now, const PlayerState& prev) {
        // Content and active line depend on nothing else in the player's state, so a change such
        // as pausing needs no refresh.
        if (trackIdOf(now) != trackIdOf(prev) || now.positionSeconds != prev.positionSeconds)
            refresh();
    });
    // Takes in whatever both stores already hold, so that the first reads from QML are right
    // before any change arrives.
    refresh();
}

LyricsObject::~LyricsObject() = default;

void LyricsObject::refresh() {
    const LyricsState& state = store_.state();
    const LyricsContent::Value content = lyricsContent(state, trackIdOf(player_.state()));
    const bool showsLines = content == LyricsContent::Synced || content == LyricsContent::Plain;
    // Reading state.lyrics needs no check of its own: lyricsContent returns Synced or Plain only
    // when lyrics are present.
    lines_.setLines(showsLines ? state.lyrics->lines : QList<LyricLine>());
    // Plain lyrics must not reach activeLyricLine: their null times count as 0, so from the start
    // of the track the last line would be the active one.
    const int active = content == LyricsContent::Synced
                           ? activeLyricLine(lines_.lines(), player_.state().positionSeconds)
                           : -1;
    // The lines are in place before the view hears of the new content and line.
    if (content != content_) {
        content_ = content;
        Q_EMIT contentChanged();
    }
    if (active != activeIndex_) {
        activeIndex_ = active;
        Q_EMIT activeIndexChanged();
    }
}

bool LyricsObject::isOpen() const {
    return store_.state().isOpen;
}
QString LyricsObject::trackId() const {
    return store_.state().trackId.value_or(QString());
}
LyricsStatus::Value LyricsObject::status() const {
    return store_.state().status;
}
bool LyricsObject::synced() const {
    const auto& lyrics = store_.state().lyrics;
    return lyrics && lyrics->synced;
}
bool LyricsObject::instrumental() const {
    const auto& lyrics = store_.state().lyrics;
    return lyrics && lyrics->instrumental;
}
QString LyricsObject::source() const {
    const auto& lyrics = store_.state().lyrics;
    return lyrics ? lyrics->source : QString();
}
QString LyricsObject::provider() const {
    const auto& lyrics = store_.state().lyrics;
    return lyrics ? lyrics->provider : QString();
}

void LyricsObject::open() {
    store_.open();
}
void LyricsObject::close() {
    store_.close();
}
void LyricsObject::toggle() {
    store_.toggle();
}

void LyricsObject::seekToLine(int row) {
    // Without synced content the times mean nothing, and a click would jump to the start of the
    // track.
    if (content_ != LyricsContent::Synced || row < 0 || row >= lines_.lines().size())
        return;
    // Line times are milliseconds and the player takes seconds: 12500 becomes 12.5.
    player_.seekTo(double(lines_.lines()[row].timeMs.value_or(0)) / 1000);
}

} // namespace zefo
