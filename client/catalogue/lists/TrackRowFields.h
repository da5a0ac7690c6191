#pragma once

#include "records/Track.h"

namespace zefo {

// What a track row shows beyond the record's own fields, one function per field.

// The album address of a track: by its album id when known, else by title and artist text,
// with the track as the origin; "" without an album.
QString trackAlbumAddress(const Track& track);

// The artist address for the first name of the artist text (the whole text when it splits
// into nothing), the first credited artist's id and the track's id.
QString trackFirstArtistAddress(const Track& track);

// "A, B — Song".
QString trackCopyText(const Track& track);

} // namespace zefo
