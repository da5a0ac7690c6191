#pragma once

#include "records/Track.h"

#include <QStringList>

namespace zefo {

// An artist text split into names at ", ", each trimmed, empty pieces dropped.
QStringList splitArtistNames(const QString& artistText);

// The artist page address: by id when known, else by name plus the originating track's
// video id when that track id carries one.
QString artistAddress(const QString& name, const std::optional<QString>& artistId,
                      const std::optional<QString>& originTrackId);

struct ArtistLink {
    QString name;
    std::optional<QString> artistId;
    std::optional<QString> originTrackId;
    QString address;
    bool operator==(const ArtistLink&) const = default;
};

// The performer line of a track (shown joined by ", ").
QList<ArtistLink> trackArtistLinks(const Track& track);

// The artists of a release card.
QList<ArtistLink> releaseArtistLinks(const QString& artistText, const QList<ArtistRef>& artists);

} // namespace zefo
