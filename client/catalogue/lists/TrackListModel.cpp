/*
 * Holds the tracks, the liked ids and the current id, and turns changes to them into Qt model
 * signals. Store and player notifications end in setLikedIds and setCurrentId, which swap the
 * stored value first and then let tellRows find the rows to announce. Changes to the rows
 * themselves happen between matching begin and end calls, as Qt requires, with countChanged sent
 * last.
 */
#include "TrackListModel.h"

#include "PlayTrackList.h"
#include "TrackPlayer.h"
#include "TrackRowFields.h"
#include "links/PerformerLinks.h"
#include "stores/LikesStore.h"

#include <algorithm>

namespace zefo {

TrackListModel::TrackListModel(LikesStore* likes, TrackPlayer* player, QObject* parent)
    : QAbstractListModel(parent)
    , startRule_(playTrackList) {
    if (likes) {
        // Read directly, so the flags are right before the first notification comes.
        likedIds_ = likes->state().likedIds;
        likesWatch_ = likes->subscribe([this](const LikesState& now, const LikesState& prev) {
            if (now.likedIds != prev.likedIds)
                setLikedIds(now.likedIds);
        });
    }
    // The callback may run for any player change; setCurrentId returns early when the id is the
    // same.
    if (player) {
        currentId_ = player->currentTrackId();
        playerWatch_ =
            player->subscribe([this, player] { setCurrentId(player->currentTrackId()); });
    }
}

TrackListModel::~TrackListModel() = default;

int TrackListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(tracks_.size());
}

QVariant TrackListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= tracks_.size())
        return {};
    const Track& track = tracks_[index.row()];
    const bool playable = track.streamUrl.has_value();
    switch (role) {
    case TrackIdRole:
        return track.id;
    case TitleRole:
        return track.title;
    case ArtistRole:
        return track.artist;
    case ArtistLinksRole:
        return QVariant::fromValue(trackArtistLinks(track));
    case AlbumRole:
        return track.album.value_or(QString());
    case AlbumAddressRole:
        return playable ? trackAlbumAddress(track) : QString();
    case CoverUrlRole:
        return track.coverUrl.value_or(QString());
    case DurationRole:
        return track.durationSeconds;
    case PlayableRole:
        return playable;
    case HasOptionsRole:
        return playable && !track.id.isEmpty();
    case LikedRole:
        return likedIds_.contains(track.id);
    case CurrentRole:
        return isCurrentTrack(track);
    default:
        return {};
    }
}

QHash<int, QByteArray> TrackListModel::roleNames() const {
    return {{TrackIdRole, "trackId"},   {TitleRole, "title"},
            {ArtistRole, "artist"},     {ArtistLinksRole, "artistLinks"},
            {AlbumRole, "album"},       {AlbumAddressRole, "albumAddress"},
            {CoverUrlRole, "coverUrl"}, {DurationRole, "duration"},
            {PlayableRole, "playable"}, {HasOptionsRole, "hasOptions"},
            {LikedRole, "liked"},       {CurrentRole, "current"}};
}

bool TrackListModel::isPlayable(int row) const {
    return row >= 0 && row < count() && tracks_[row].streamUrl.has_value();
}

bool TrackListModel::isCurrent(int row) const {
    return row >= 0 && row < count() && isCurrentTrack(tracks_[row]);
}

bool TrackListModel::isCurrentTrack(const Track& track) const {
    // Without the test for an empty id, a track without one would count as current whenever
    // nothing is playing, since both ids are "".
    return !track.id.isEmpty() && track.id == currentId_;
}

// Resets even for an equal list; replaceTracks is the one that compares first.
void TrackListModel::setTracks(const QList<Track>& tracks) {
    beginResetModel();
    tracks_ = tracks;
    endResetModel();
    emit countChanged();
}

void TrackListModel::replaceTracks(const QList<Track>& tracks) {
    if (tracks == tracks_)
        return;
    const qsizetype before = tracks_.size();
    const qsizetype after = tracks.size();
    // From A B C D to A B X D the head is 2 and the tail 1, so one row is removed and one inserted
    // at row 2.
    qsizetype head = 0;
    while (head < before && head < after && tracks_[head] == tracks[head])
        ++head;
    // The tail may not reach into the head, or repeated tracks would be counted twice: from A A to
    // A the head is 1, the tail 0, and row 1 is removed.
    qsizetype tail = 0;
    while (tail < before - head && tail < after - head &&
           tracks_[before - 1 - tail] == tracks[after - 1 - tail])
        ++tail;
    if (head == 0 && tail == 0) {
        setTracks(tracks);
        return;
    }
    const qsizetype removed = before - head - tail;
    const qsizetype added = after - head - tail;
    // Removal goes first, which leaves the kept tail starting at `head`, so the new rows go in at
    // that same index.
    if (removed > 0) {
        beginRemoveRows({}, int(head), int(head + removed - 1));
        tracks_.remove(head, removed);
        endRemoveRows();
    }
    if (added > 0) {
        beginInsertRows({}, int(head), int(head + added - 1));
        // Opens the gap with blank tracks in one shift and then fills it; views are told only
        // after the copy, so they do not read the blanks.
        tracks_.insert(head, added, Track{});
        std::copy(tracks.begin() + head, tracks.begin() + head + added, tracks_.begin() + head);
        endInsertRows();
    }
    emit countChanged();
}

void TrackListModel::insertTracks(int row, const QList<Track>& tracks) {
    // Clamped before the signal so that the announced rows match the real ones: in a list of 5,
    // row 9 appends at 5 and row -2 inserts at 0.
    row = std::clamp(row, 0, count());
    if (tracks.isEmpty())
        return;
    beginInsertRows({}, row, row + int(tracks.size()) - 1);
    for (int i = 0; i < tracks.size(); ++i)
        tracks_.insert(row + i, tracks[i]);
    endInsertRows();
    emit countChanged();
}

void TrackListModel::removeTracks(int row, int count) {
    // A range that does not fit is refused whole, not trimmed: in a list of 5, removing 2 rows
    // from row 4 changes nothing.
    if (row < 0 || count <= 0 || row + count > this->count())
        return;
    beginRemoveRows({}, row, row + count - 1);
    tracks_.remove(row, count);
    endRemoveRows();
    emit countChanged();
}

void TrackListModel::setLikedIds(const QSet<QString>& ids) {
    // The new set must be in place before the signal, because views answer dataChanged by calling
    // data(), which reads likedIds_.
    const QSet<QString> before = std::exchange(likedIds_, ids);
    tellRows(
        [&](const Track& track) {
            return before.contains(track.id) != likedIds_.contains(track.id);
        },
        LikedRole);
}

void TrackListModel::setCurrentId(const QString& id) {
    if (id == currentId_)
        return;
    const QString before = std::exchange(currentId_, id);
    // Both the row that loses the flag and the one that gains it are told; if an id stands in
    // several rows, each of them is.
    tellRows(
        [&](const Track& track) {
            return !track.id.isEmpty() && (track.id == before || track.id == currentId_);
        },
        CurrentRole);
}

void TrackListModel::setStartRule(StartRule rule) {
    // An empty rule brings back the default, so startRule() can be called without a check, as
    // TrackActions does.
    startRule_ = rule ? std::move(rule) : StartRule(playTrackList);
}

void TrackListModel::tellRows(const std::function<bool(const Track&)>& changed, int role) {
    int first = -1;
    // Runs one step past the last row so that a range reaching the end is closed too: changes in
    // rows 1, 2 and 4 of 5 are told as 1 to 2 and 4 to 4.
    for (int row = 0; row <= count(); ++row) {
        const bool rowChanged = row < count() && changed(tracks_[row]);
        if (rowChanged && first < 0)
            first = row;
        if (!rowChanged && first >= 0) {
            emit dataChanged(index(first), index(row - 1), {role});
            first = -1;
        }
    }
}

} // namespace zefo
