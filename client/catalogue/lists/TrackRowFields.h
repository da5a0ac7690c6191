#pragma once

#include "records/Track.h"

#include <QVariantMap>

namespace zefo {

// What a track row shows and acts on, for QML:
//   track          the full player copy for the menu's queue actions and the like toggle, kept
//                  as the record itself: opaque to QML, which only hands it back (turning it
//                  into script fields for every row shown cost a good part of a scrolled frame)
//   id, title, artist, album, coverUrl, durationSeconds
//   playable       the track has a stream
//   hasOptions     playable and with an id: the row has its options button
//   artistLinks    the performer line: list<performerLink>
//   albumAddress   the album link of playable rows with an album, else ""
//   menuArtistAddress, menuAlbumAddress ("" without an album)   the menu's routes
//   copyText       "artist — title"
QVariantMap trackRowFields(const Track& track);

// The album address of a track: by its album id when known, else by title and artist text,
// with the track as the origin; "" without an album.
QString trackAlbumAddress(const Track& track);

// The artist address for the first name of the artist text (the whole text when it splits
// into nothing), the first credited artist's id and the track's id.
QString trackFirstArtistAddress(const Track& track);

// "A, B — Song".
QString trackCopyText(const Track& track);

// A track from the `track` member of the row fields, or from any object with the record's
// fields (a map, or a script object handed over from QML).
std::optional<Track> trackFromVariant(const QVariant& value);

} // namespace zefo
