#include "TrackActions.h"

#include "PlayTrackList.h"
#include "TrackListModel.h"
#include "TrackPlayer.h"
#include "TrackRowFields.h"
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

QString TrackActions::currentId() const {
    return player_.currentTrackId();
}

bool TrackActions::isPlaying() const {
    return player_.isPlaying();
}

void TrackActions::start(TrackListModel* list, int row) {
    if (!list || row < 0 || row >= list->count() || !list->tracks()[row].streamUrl)
        return;
    if (list->tracks()[row].id == currentId())
        player_.togglePlay();
    else
        playTrackList(player_, list->tracks(), row);
}

void TrackActions::togglePlay() {
    player_.togglePlay();
}

void TrackActions::playNext(const QVariant& track) {
    if (const auto parsed = trackFromVariant(track))
        player_.playNext(*parsed);
}

void TrackActions::addToQueue(const QVariant& track) {
    if (const auto parsed = trackFromVariant(track))
        player_.addToQueue(*parsed);
}

void TrackActions::toggleLike(const QVariant& track) {
    if (const auto parsed = trackFromVariant(track); parsed && likes_)
        likes_->toggle(*parsed);
}

void TrackActions::copyText(const QString& text) {
    if (auto* clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

} // namespace zefo
