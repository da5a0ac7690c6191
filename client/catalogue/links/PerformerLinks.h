#pragma once

#include "records/Track.h"
#include "ui/PerformerLink.h"

#include <QStringList>

namespace zefo {

// An artist text split into names at ", ", each trimmed, empty pieces dropped.
QStringList splitArtistNames(const QString& artistText);

// The artist page address: by id when known, else by name plus the originating track's
// video id when that track id carries one.
QString artistAddress(const QString& name, const std::optional<QString>& artistId,
                      const std::optional<QString>& originTrackId);

// The performer line of a track (shown joined by ", "): the credited artists, a missing name
// taken from the artist text by position, or else the names of the artist text. Every view
// that shows a track's performers reads it from here.
QList<PerformerLink> trackArtistLinks(const Track& track);

// The artists of a release card.
QList<PerformerLink> releaseArtistLinks(const QString& artistText, const QList<ArtistRef>& artists);

} // namespace zefo
