/*
 * Derives the link targets and the copy text of a track row from its Track, leaving the address
 * format to the shared address helpers.
 */
#include "TrackRowFields.h"

#include "links/PerformerLinks.h"
#include "shell/DetailAddresses.h"

namespace zefo {

QString trackAlbumAddress(const Track& track) {
    // An album text of only blanks counts as no album.
    if (!track.album || track.album->trimmed().isEmpty())
        return {};
    return addresses::trackHome(
        {track.id, *track.album, track.albumId.value_or(QString()), track.artist, {}});
}

QString trackFirstArtistAddress(const Track& track) {
    const QStringList names = splitArtistNames(track.artist);
    std::optional<QString> firstId;
    // The id comes from the credited artists, not from the split text, and constFirst() needs a
    // non-empty list.
    if (track.artists && !track.artists->isEmpty())
        firstId = track.artists->constFirst().id;
    return artistAddress(names.isEmpty() ? track.artist : names.constFirst(), firstId, track.id);
}

QString trackCopyText(const Track& track) {
    return track.artist + QStringLiteral(" \u2014 ") + track.title;
}

} // namespace zefo
