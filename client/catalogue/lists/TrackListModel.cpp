#include "TrackListModel.h"

#include "TrackRowFields.h"
#include "stores/LikesStore.h"

namespace zefo {

TrackListModel::TrackListModel(LikesStore* likes, QObject* parent)
    : QAbstractListModel(parent) {
    if (!likes)
        return;
    likedIds_ = likes->state().likedIds;
    likesWatch_ = likes->subscribe([this](const LikesState& now, const LikesState& prev) {
        if (now.likedIds != prev.likedIds)
            setLikedIds(now.likedIds);
    });
}

TrackListModel::~TrackListModel() = default;

int TrackListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(tracks_.size());
}

QVariant TrackListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= tracks_.size())
        return {};
    const Track& track = tracks_[index.row()];
    switch (role) {
    case FieldsRole:
        // Derived for the rows in view only: kept for every row of a 10,000-track list the
        // maps took tens of megabytes.
        return trackRowFields(track);
    case TrackIdRole:
        return track.id;
    case LikedRole:
        return likedIds_.contains(track.id);
    default:
        return {};
    }
}

QHash<int, QByteArray> TrackListModel::roleNames() const {
    return {{FieldsRole, "fields"}, {TrackIdRole, "trackId"}, {LikedRole, "liked"}};
}

void TrackListModel::setTracks(const QList<Track>& tracks) {
    beginResetModel();
    tracks_ = tracks;
    endResetModel();
    emit countChanged();
}

void TrackListModel::insertTracks(int row, const QList<Track>& tracks) {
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
    if (row < 0 || count <= 0 || row + count > this->count())
        return;
    beginRemoveRows({}, row, row + count - 1);
    tracks_.remove(row, count);
    endRemoveRows();
    emit countChanged();
}

void TrackListModel::setLikedIds(const QSet<QString>& ids) {
    const QSet<QString> before = std::exchange(likedIds_, ids);
    // Neighbouring rows that changed together are told as one range.
    int first = -1;
    for (int row = 0; row <= count(); ++row) {
        const bool changed = row < count() && before.contains(tracks_[row].id) !=
                                                  likedIds_.contains(tracks_[row].id);
        if (changed && first < 0)
            first = row;
        if (!changed && first >= 0) {
            emit dataChanged(index(first), index(row - 1), {LikedRole});
            first = -1;
        }
    }
}

} // namespace zefo
