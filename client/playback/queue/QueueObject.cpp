/*
 * Connects the queue panel's QML to the player and the wave. What QML shows comes from `rows_`,
 * two cached flags and the wave's state, kept current by subscriptions; requests go the other way,
 * as row indexes that `rows_` turns into order positions before the player is called. The rows are
 * not edited here: they follow once the player reports its new state.
 */
#include "QueueObject.h"

#include "QueueDragRules.h"
#include "player/PlayerStore.h"
#include "wave/WaveStatusStore.h"

namespace zefo {

QueueObject::QueueObject(PlayerStore& player, WaveStatusStore& waveStatus, ExtendWave extendWave,
                         QObject* parent)
    : QObject(parent)
    , player_(player)
    , waveStatus_(&waveStatus)
    , rows_(&player)
    , extendWave_(std::move(extendWave))
    , playing_(player.state().isPlaying)
    , isWave_(player.state().isWave()) {
    playerWatch_ = player_.subscribe([this](const PlayerState& now, const PlayerState&) {
        if (now.isPlaying != playing_) {
            playing_ = now.isPlaying;
            Q_EMIT playingChanged();
        }
        if (now.isWave() != isWave_) {
            isWave_ = now.isWave();
            Q_EMIT isWaveChanged();
        }
    });
    waveWatch_ = waveStatus.subscribe([this](const WaveStatus& now, const WaveStatus& prev) {
        if (now.loading != prev.loading)
            Q_EMIT waveLoadingChanged();
    });
}

QueueObject::~QueueObject() = default;

bool QueueObject::waveLoading() const {
    return waveStatus_->state().loading;
}

void QueueObject::activate(int row) {
    // Rows start at the cursor, so the two numberings differ: with six entries, cursor 4 and
    // repeat "all", row 2 is position 0.
    const int position = rows_.position(row);
    if (position < 0)
        return;
    if (position == player_.state().cursor)
        player_.togglePlay();
    else
        player_.jumpTo(position);
}

// Both ends must be upcoming rows, so neither the current row nor a wrapped one can be dragged or
// dropped on.
void QueueObject::moveRow(int from, int to) {
    if (from == to || !rows_.movable(from) || !rows_.movable(to))
        return;
    player_.moveInQueue(rows_.position(from), rows_.position(to));
}

void QueueObject::scrolled(double contentHeight, double scrollTop, double visibleHeight) {
    if (isWave_ && extendWave_ && queue::nearListEnd(contentHeight, scrollTop, visibleHeight))
        extendWave_();
}

} // namespace zefo
