#pragma once

#include "records/YtmRecords.h"

#include <QCoro/QCoroTask>
#include <optional>
#include <stdexcept>

namespace zefo {

class YtMusicService;

// A reference that no search hit satisfies; its text is "artist not found" or
// "album not found".
class NotFoundError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Artist reference: "track:" + video id + "\n" + name, "name:" + name, or a browse id.
QCoro::Task<YtmArtistPage> resolveArtist(YtMusicService& service, QString reference);

// Album reference: "track:" + video id + "\n" + title + "\n" + artist,
// "album:" + title + "\n" + artist, or a browse id.
QCoro::Task<YtmAlbumPage> resolveAlbum(YtMusicService& service, QString reference);

// Route parameters of the album and artist pages as references; empty: nothing to fetch.
struct AlbumRouteParams {
    std::optional<QString> id, track, title, artist;
};
struct ArtistRouteParams {
    std::optional<QString> id, track, name;
};
QString albumReference(const AlbumRouteParams& params);
QString artistReference(const ArtistRouteParams& params);

} // namespace zefo
