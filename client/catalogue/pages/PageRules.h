#pragma once

#include "ReleaseTile.h"
#include "records/YtmRecords.h"
#include "ui/PerformerLink.h"

namespace zefo {

struct Location;

// What the detail pages show of their records, one function per rule.

// The album's credited artists, each linked by id when known, else by name.
QList<PerformerLink> albumArtistLinks(const YtmAlbumPage& album);

// One tile per release: subtitle the year, link the album page by browse id.
QList<ReleaseTile> releaseTiles(const QList<YtmAlbum>& releases);

// The playlist's own cover, else the first track cover it holds, else "".
QString playlistCover(const Playlist& playlist);

// The references the pages load from their route's query.
QString albumPageReference(const Location& location);
QString artistPageReference(const Location& location);
QString playlistPageReference(const Location& location);

} // namespace zefo
