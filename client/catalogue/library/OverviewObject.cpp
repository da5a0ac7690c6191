/*
 * Gathers two independent feeds into the playlist and release cards, and turns a press on a card
 * back into a play request. load() starts both requests under one visit number; each stores its
 * result in its own member and calls show(), which rebuilds both lists from whatever has arrived.
 * The play methods get an index into the shown lists, so their arithmetic must follow the order in
 * which show() appends.
 */
#include "OverviewObject.h"

#include "CardPlays.h"
#include "links/PerformerLinks.h"
#include "services/CatalogueService.h"
#include "services/ServiceAccess.h"
#include "services/YtMusicService.h"
#include "shell/DetailAddresses.h"

#include <QCoro/QCoroFuture>

namespace zefo {

OverviewObject::OverviewObject(const ServiceAccess& access, const CatalogueService& catalogue,
                               YtMusicService& ytmusic, CardPlays& plays, QObject* parent)
    : QObject(parent)
    , access_(access)
    , catalogue_(catalogue)
    , ytmusic_(ytmusic)
    , plays_(plays) {
    // The editorial cards need no reply, so they are there before the first open().
    show();
}

OverviewObject::~OverviewObject() = default;

void OverviewObject::open() {
    open_ = true;
    load();
}

void OverviewObject::close() {
    open_ = false;
    // Replies still under way now carry an old visit number and are dropped; the cards already
    // shown stay.
    ++visit_;
}

void OverviewObject::tokenChanged() {
    // Raised here as well as in load(), because load() is skipped while closed and a reply to the
    // old token could otherwise refill the cleared feed.
    ++visit_;
    feed_ = {};
    ytmReleases_.clear();
    show();
    if (open_)
        load();
}

void OverviewObject::load() {
    const int visit = ++visit_;
    if (access_.token().isEmpty()) {
        feed_ = {};
        ytmReleases_.clear();
        show();
        return;
    }
    loadFeed(visit);
    loadExplore(visit);
}

QCoro::Task<> OverviewObject::loadFeed(int visit) {
    const std::weak_ptr<int> alive = alive_;
    try {
        OverviewFeed feed = co_await catalogue_.overviewFeed();
        // The object may be gone after the wait, so the weak pointer is tested first; reading
        // visit_ before it would touch a destroyed member.
        if (alive.expired() || visit != visit_)
            co_return;
        feed_ = std::move(feed);
        show();
    } catch (...) {
        // The featured playlists and the service's releases stay away.
    }
}

QCoro::Task<> OverviewObject::loadExplore(int visit) {
    const std::weak_ptr<int> alive = alive_;
    try {
        const ExploreFeed explore = co_await ytmusic_.explore();
        if (alive.expired() || visit != visit_)
            co_return;
        ytmReleases_ = explore.newReleases;
        show();
    } catch (...) {
        // YouTube Music's releases stay away.
    }
}

void OverviewObject::show() {
    const bool signedIn = !access_.token().isEmpty();
    QList<CardEntry> playlists;
    for (const FeaturedPlaylist& playlist : feed_.playlists) {
        CardEntry card;
        card.title = playlist.title;
        card.description = playlist.description;
        card.link = addresses::playlistById(playlist.id);
        card.playable = signedIn;
        playlists << card;
    }
    for (const EditorialCard& editorial : editorialCards()) {
        CardEntry card;
        card.titleKey = editorial.titleKey;
        card.descriptionKey = editorial.descriptionKey;
        card.playable = signedIn;
        playlists << card;
    }
    QList<CardEntry> releases;
    for (const FeedRelease& release : feed_.releases) {
        CardEntry card;
        card.title = release.title;
        card.coverUrl = release.coverUrl.value_or(QString());
        // value(0) gives "" for a release without artists, where indexing would be out of bounds.
        card.link = addresses::albumByTitle(release.title, release.artists.value(0));
        for (const QString& name : release.artists)
            card.artists << PerformerLink{name, addresses::artistByName(name)};
        releases << card;
    }
    for (const YtmAlbum& album : ytmReleases_) {
        CardEntry card;
        card.title = album.title;
        card.coverUrl = album.coverUrl.value_or(QString());
        card.link = addresses::albumById(album.browseId);
        card.artists = releaseArtistLinks(album.artist.value_or(QString()), album.artists);
        card.playable = signedIn;
        releases << card;
    }
    // Each list is compared on its own, so the arrival of YouTube Music's releases does not make
    // the views rebuild the playlist cards.
    if (playlists != playlists_) {
        playlists_ = playlists;
        Q_EMIT playlistsChanged();
    }
    if (releases != releases_) {
        releases_ = releases;
        Q_EMIT releasesChanged();
    }
}

// With 3 featured playlists, index 3 plays the first editorial card, 12 the last, and 13 nothing.
void OverviewObject::playPlaylist(int index) {
    const qsizetype featured = feed_.playlists.size();
    if (index >= 0 && index < featured)
        plays_.playPlaylist(feed_.playlists[index].id);
    else if (index >= featured && index < featured + editorialCards().size())
        plays_.playSearch(editorialCards()[index - featured].query);
}

// The service's own releases come first and start nothing here: with 4 of them, index 4 is YouTube
// Music's first album.
void OverviewObject::playRelease(int index) {
    const qsizetype fromService = feed_.releases.size();
    if (index >= fromService && index < fromService + ytmReleases_.size())
        plays_.playAlbum(ytmReleases_[index - fromService].browseId);
}

} // namespace zefo
