#pragma once

#include "lists/PlayTrackList.h"
#include "records/Track.h"

#include <QStringList>

namespace zefo {

// The liked list as the filter shows it. The lower-cased "title artist album" of every
// source track is worked out once per source list, so that a keystroke in a list of
// thousands only compares.
class LikedFilter {
public:
    // True when the source differs from the last one (its haystacks are then rebuilt).
    bool setSource(const QList<Track>& source);
    // The source tracks whose "title artist album", lower-cased, contains the trimmed,
    // lower-cased `text`; all of them for an empty text.
    QList<Track> shown(const QString& text) const;

private:
    QList<Track> source_;
    QStringList haystacks_;
};

// Starting the liked list at `start`: its tracks with a stream in their full player copies,
// from the one that stood at `start` (from the first when that one has no stream).
QueueHandOff likedHandOff(const QList<Track>& shown, int start);
// Starting the recent or the catalogue list at a row: every track, playable or not, in its
// full player copy, from that row.
QueueHandOff wholeListHandOff(const QList<Track>& list, int start);
// The tracks of the library album `title`: of the library tracks, each id once, with a
// stream and exactly that album title, in their full player copies.
QList<Track> libraryAlbumTracks(const QList<Track>& libraryTracks, const QString& title);

// The id of the first library track whose artist names include `name` exactly; "" if none.
QString trackForArtist(const QList<Track>& libraryTracks, const QString& name);
// The id of the first library track whose album is exactly `title`; "" if none.
QString trackForAlbum(const QList<Track>& libraryTracks, const QString& title);

} // namespace zefo
