/*
 * Shows the album that the route refers to. A reference from the route goes to load_, which
 * resolves it through resolveAlbum and calls refresh(); that derives the meta line, heading and
 * matched tracks from whatever load_ holds at that time.
 */
#include "AlbumPageObject.h"

#include "PageRules.h"
#include "matching/Matching.h"
#include "resolve/References.h"
#include "stores/CatalogueStore.h"

namespace zefo {

AlbumPageObject::AlbumPageObject(NavigationHistory& history, YtMusicService& ytmusic,
                                 CatalogueStore& catalogue, TrackPlayer& player, QString token,
                                 QObject* parent)
    : DetailPageObject(player, std::move(token), parent)
    , catalogue_(catalogue)
    , load_([&ytmusic](QString reference) { return resolveAlbum(ytmusic, std::move(reference)); },
            [this] { refresh(); }) {
    // Following starts in the body, when all members exist: refresh() also uses the meta fields,
    // which are constructed after load_.
    followCatalogue(catalogue);
    followRoute(history, kPath, albumPageReference, load_);
}

AlbumPageObject::~AlbumPageObject() = default;

void AlbumPageObject::refresh() {
    const std::optional<YtmAlbumPage>& album = load_.data();
    QList<PerformerLink> links = album ? albumArtistLinks(*album) : QList<PerformerLink>();
    QString artistText = album ? album->artist.value_or(QString()) : QString();
    QString year = album ? album->year : QString();
    // The new values are stored before the signal, so its receivers read them, and an unchanged
    // meta line emits nothing.
    if (links != artistLinks_ || artistText != artistText_ || year != year_) {
        artistLinks_ = std::move(links);
        artistText_ = std::move(artistText);
        year_ = std::move(year);
        Q_EMIT metaChanged();
    }
    // Without an album the load's view is still passed on, with an empty heading and no tracks.
    if (!album) {
        show(load_.view(), {}, {});
        return;
    }
    show(load_.view(), {album->coverUrl.value_or(QString()), album->title, QString()},
         matchYtmTracks(album->tracks, catalogue_.state().tracks));
}

} // namespace zefo
