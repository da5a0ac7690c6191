/*
 * Carries out what a press or a menu entry on a track row asks for. Each action finds the track by
 * list and row, then passes it to the player, the likes store or the clipboard. A null list or a
 * row outside it makes an action do nothing, so QML need not check first. No track is kept between
 * calls.
 */
#include "TrackActions.h"

#include "TrackPlayer.h"
#include "TrackRowFields.h"
#include "records/TrackForms.h"
#include "stores/LikesStore.h"

#include <QClipboard>
#include <QGuiApplication>

namespace zefo {

TrackActions::TrackActions(TrackPlayer& player, LikesStore* likes, QObject* parent)
    : QObject(parent)
    , player_(player)
    , likes_(likes) {
    playerWatch_ = player_.subscribe([this] { emit playerChanged(); });
}

TrackActions::~TrackActions() = default;

// The pointer leads into the list's own storage, so use it at once and do not keep it across a
// change of the list.
const Track* TrackActions::trackAt(const TrackListModel* list, int row) {
    return list && row >= 0 && row < list->count() ? &list->tracks()[row] : nullptr;
}

bool TrackActions::isPlaying() const {
    return player_.isPlaying();
}

void TrackActions::start(TrackListModel* list, int row) {
    if (!list || !list->isPlayable(row))
        return;
    // Must come before the start rule, which is written for rows that are not current; calling the
    // rule here would start the track anew instead of pausing it.
    if (list->isCurrent(row))
        player_.togglePlay();
    else
        list->startRule()(player_, list->tracks(), row);
}

void TrackActions::playNext(TrackListModel* list, int row) {
    if (const Track* track = trackAt(list, row))
        player_.playNext(fullPlayerCopy(*track));
}

void TrackActions::addToQueue(TrackListModel* list, int row) {
    if (const Track* track = trackAt(list, row))
        player_.addToQueue(fullPlayerCopy(*track));
}

void TrackActions::toggleLike(TrackListModel* list, int row) {
    // The likes store is optional, and without one the press has no effect.
    if (const Track* track = trackAt(list, row); track && likes_)
        likes_->toggle(fullPlayerCopy(*track));
}

QString TrackActions::artistAddress(TrackListModel* list, int row) const {
    const Track* track = trackAt(list, row);
    return track ? trackFirstArtistAddress(*track) : QString();
}

void TrackActions::copyTitle(TrackListModel* list, int row) {
    const Track* track = trackAt(list, row);
    if (auto* clipboard = QGuiApplication::clipboard(); track && clipboard)
        clipboard->setText(trackCopyText(*track));
}

} // namespace zefo
