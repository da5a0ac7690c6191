#pragma once

#include "records/Track.h"
#include "store/Subscription.h"

#include <QAbstractListModel>
#include <QSet>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace zefo {

class LikesStore;

// The rows of a track list for a virtualised view. Each row offers `fields` (see
// trackRowFields), `trackId` and `liked`. Changes are told row by row: inserting and removing
// give row signals, a like change a dataChanged of the rows it touched, never a reset.
class TrackListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("track lists come from the screens")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role { FieldsRole = Qt::UserRole + 1, TrackIdRole, LikedRole };

    // Follows `likes` (may be null) for the liked flags.
    explicit TrackListModel(LikesStore* likes = nullptr, QObject* parent = nullptr);
    ~TrackListModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(tracks_.size()); }
    const QList<Track>& tracks() const { return tracks_; }

    // A new list: a reset when the rows change wholesale.
    void setTracks(const QList<Track>& tracks);
    void insertTracks(int row, const QList<Track>& tracks);
    void removeTracks(int row, int count);
    // The liked flags: only rows whose flag changes are told.
    void setLikedIds(const QSet<QString>& ids);

Q_SIGNALS:
    void countChanged();

private:
    QList<Track> tracks_;
    QSet<QString> likedIds_;
    Subscription likesWatch_;
};

} // namespace zefo
