#include "ArtistPageObject.h"

#include "PageRules.h"
#include "matching/Matching.h"
#include "resolve/References.h"
#include "stores/CatalogueStore.h"

namespace zefo {

ArtistPageObject::ArtistPageObject(NavigationHistory& history, YtMusicService& ytmusic,
                                   CatalogueStore& catalogue, TrackPlayer& player, QString token,
                                   QObject* parent)
    : DetailPageObject(player, std::move(token), parent)
    , catalogue_(catalogue)
    , load_([&ytmusic](QString reference) { return resolveArtist(ytmusic, std::move(reference)); },
            [this] { refresh(); }) {
    followCatalogue(catalogue);
    followRoute(history, kPath, artistPageReference, load_);
}

ArtistPageObject::~ArtistPageObject() = default;

void ArtistPageObject::refresh() {
    const std::optional<YtmArtistPage>& artist = load_.data();
    QList<ReleaseTile> albums = artist ? releaseTiles(artist->albums) : QList<ReleaseTile>();
    QList<ReleaseTile> singles = artist ? releaseTiles(artist->singles) : QList<ReleaseTile>();
    if (albums != albums_ || singles != singles_) {
        albums_ = std::move(albums);
        singles_ = std::move(singles);
        Q_EMIT releasesChanged();
    }
    if (!artist) {
        show(load_.view(), {}, {});
        return;
    }
    show(load_.view(), {artist->avatarUrl.value_or(QString()), artist->name, artist->description},
         matchYtmTracks(artist->topTracks, catalogue_.state().tracks));
}

} // namespace zefo
