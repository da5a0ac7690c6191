/*
 * Does the list work behind the library screen: filtering rows, building player queues and finding
 * tracks by album or artist. LikedFilter keeps its source beside a list of lower-cased search
 * texts with matching indexes, so both must change together. The queue builders make full player
 * copies, while the two lookups return a track id, empty when nothing matches.
 */
#include "LibraryRules.h"

#include "links/PerformerLinks.h"
#include "records/TrackForms.h"

#include <QSet>

namespace zefo {

bool LikedFilter::setSource(const QList<Track>& source) {
    // An unchanged source keeps its texts, so a new filter text does not lower-case the whole list
    // again.
    if (source == source_ && haystacks_.size() == source.size())
        return false;
    source_ = source;
    haystacks_.clear();
    haystacks_.reserve(source.size());
    for (const Track& track : source) {
        const QString text = track.title + QLatin1Char(' ') + track.artist + QLatin1Char(' ') +
                             track.album.value_or(QString());
        haystacks_ << text.toLower();
    }
    return true;
}

QList<Track> LikedFilter::shown(const QString& text) const {
    const QString needle = text.trimmed().toLower();
    if (needle.isEmpty())
        return source_;
    QList<Track> shown;
    for (qsizetype i = 0; i < source_.size(); ++i) {
        if (haystacks_[i].contains(needle))
            shown << source_[i];
    }
    return shown;
}

QueueHandOff likedHandOff(const QList<Track>& shown, int start) {
    QueueHandOff handOff;
    for (int i = 0; i < shown.size(); ++i) {
        if (!shown[i].streamUrl)
            continue;
        // The start moves with the rows left out: with no stream in row 0 and start 2, rows 1 and
        // 2 become 0 and 1, and the start becomes 1.
        if (i == start)
            handOff.start = int(handOff.tracks.size());
        handOff.tracks << fullPlayerCopy(shown[i]);
    }
    return handOff;
}

QueueHandOff wholeListHandOff(const QList<Track>& list, int start) {
    QueueHandOff handOff{{}, start};
    handOff.tracks.reserve(list.size());
    for (const Track& track : list)
        handOff.tracks << fullPlayerCopy(track);
    return handOff;
}

QList<Track> libraryAlbumTracks(const QList<Track>& libraryTracks, const QString& title) {
    QSet<QString> taken;
    QList<Track> tracks;
    for (const Track& track : libraryTracks) {
        // A track both liked and recently played occurs twice in the library's tracks; its first
        // copy is kept.
        if (taken.contains(track.id) || !track.streamUrl || track.album != title)
            continue;
        taken.insert(track.id);
        tracks << fullPlayerCopy(track);
    }
    return tracks;
}

QString trackForArtist(const QList<Track>& libraryTracks, const QString& name) {
    // The first match wins, so a liked track comes before a recent one.
    for (const Track& track : libraryTracks) {
        if (splitArtistNames(track.artist).contains(name))
            return track.id;
    }
    return {};
}

QString trackForAlbum(const QList<Track>& libraryTracks, const QString& title) {
    for (const Track& track : libraryTracks) {
        if (track.album == title)
            return track.id;
    }
    return {};
}

} // namespace zefo
