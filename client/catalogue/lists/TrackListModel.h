#pragma once

#include "records/Track.h"
#include "store/Subscription.h"

#include <QAbstractListModel>
#include <QSet>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace zefo {

class LikesStore;
class TrackPlayer;

// The rows of a track list for a virtualised view, one role per field (see Role). The fields
// are derived when a view asks for a row, so only the rows in view cost anything. Changes are
// told row by row: inserting and removing give row signals, a like or a new current track a
// dataChanged of the rows it touched, never a reset.
//
// The list also carries how a press on one of its rows starts playback (its start rule), so
// that each list can start in its own way while the rows and the views stay the same.
class TrackListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("track lists come from the screens")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role {
        TrackIdRole = Qt::UserRole + 1,
        TitleRole,
        ArtistRole,       // the artist text
        ArtistLinksRole,  // the performer line: [{name, address}]
        AlbumRole,        // the album title, "" without one
        AlbumAddressRole, // the album link of playable rows with an album, else ""
        CoverUrlRole,
        DurationRole,   // seconds; 0 or less: unknown
        PlayableRole,   // the track has a stream
        HasOptionsRole, // playable and with an id: the row has its options menu
        LikedRole,
        CurrentRole, // the row's track is the player's current track
    };

    // Starts playback for a press on `row` of `rows`, a row that is not the current track.
    using StartRule = std::function<void(TrackPlayer& player, const QList<Track>& rows, int row)>;

    // Follows `likes` for the liked flags and `player` for the current track; either may be
    // null (the owner then tells them through setLikedIds and setCurrentId).
    explicit TrackListModel(LikesStore* likes = nullptr, TrackPlayer* player = nullptr,
                            QObject* parent = nullptr);
    ~TrackListModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(tracks_.size()); }
    const QList<Track>& tracks() const { return tracks_; }
    bool isPlayable(int row) const;
    bool isCurrent(int row) const;

    // A new list: a reset when the rows change wholesale.
    void setTracks(const QList<Track>& tracks);
    // A new list told as the rows that differ: what lies between the longest common head
    // and tail is removed and inserted (a reset when nothing is in common).
    void replaceTracks(const QList<Track>& tracks);
    void insertTracks(int row, const QList<Track>& tracks);
    void removeTracks(int row, int count);
    // The liked flags: only rows whose flag changes are told.
    void setLikedIds(const QSet<QString>& ids);
    // The player's current track ("" for none): only rows whose current flag changes are told.
    void setCurrentId(const QString& id);

    // Without one of its own a list plays itself from the pressed row (playTrackList).
    void setStartRule(StartRule rule);
    const StartRule& startRule() const { return startRule_; }

Q_SIGNALS:
    void countChanged();

private:
    bool isCurrentTrack(const Track& track) const;
    // Tells `role` of the rows for which `changed` holds, neighbouring rows as one range.
    void tellRows(const std::function<bool(const Track&)>& changed, int role);

    QList<Track> tracks_;
    QSet<QString> likedIds_;
    QString currentId_;
    StartRule startRule_;
    Subscription likesWatch_;
    Subscription playerWatch_;
};

} // namespace zefo
