/*
 * Gathers the likes, recent tracks, catalogue, tab lists and explore feed, and turns them into
 * track models and card lists for QML. The loading coroutines store their answer and then call the
 * show methods, which rebuild what QML reads; changes in the two stores reach the same show
 * methods through subscriptions. visit_ and tabVisit_ number the requests, and a coroutine
 * compares its own numbers with them after the wait, before it stores anything. The play methods
 * take a card's index into the stored records, whose order the cards keep.
 */
#include "LibraryObject.h"

#include "CardPlays.h"
#include "OverviewObject.h"
#include "links/PerformerLinks.h"
#include "lists/TrackPlayer.h"
#include "services/LibraryService.h"
#include "services/ServiceAccess.h"
#include "services/YtMusicService.h"
#include "shell/DetailAddresses.h"
#include "stores/CatalogueStore.h"
#include "stores/LikesStore.h"

#include <QCoro/QCoroFuture>

namespace zefo {

namespace {

const QString kNoLikes = QStringLiteral("pages.library.states.no_likes");
const QString kEmpty = QStringLiteral("pages.library.states.empty");
const QString kOffline = QStringLiteral("pages.library.states.offline");

// Rows without a stream are left out; when none has one, the player is not called and keeps its
// queue.
void startLiked(TrackPlayer& player, const QList<Track>& rows, int row) {
    const QueueHandOff handOff = likedHandOff(rows, row);
    if (!handOff.tracks.isEmpty())
        player.playQueue(handOff.tracks, handOff.start);
}

// A tab's list; a failure reads as an empty list, so the tab shows its empty state.
template <class Record> QCoro::Task<QList<Record>> orEmpty(QCoro::Task<QList<Record>> request) {
    try {
        co_return co_await std::move(request);
    } catch (...) {
        co_return QList<Record>();
    }
}

// Rows without a stream stay in the queue, so the row number serves as the start index unchanged.
void startWholeList(TrackPlayer& player, const QList<Track>& rows, int row) {
    const QueueHandOff handOff = wholeListHandOff(rows, row);
    player.playQueue(handOff.tracks, handOff.start);
}

} // namespace

LibraryObject::LibraryObject(const ServiceAccess& access, const LibraryService& library,
                             YtMusicService& ytmusic, LikesStore& likes, CatalogueStore& catalogue,
                             TrackPlayer& player, CardPlays& plays, OverviewObject& overview,
                             QObject* parent)
    : QObject(parent)
    , access_(access)
    , library_(library)
    , ytmusic_(ytmusic)
    , likes_(likes)
    , catalogueStore_(catalogue)
    , player_(player)
    , plays_(plays)
    , overview_(overview)
    , token_(access.token())
    , liked_(&likes, &player)
    , recent_(&likes, &player)
    , catalogueRows_(&likes, &player) {
    liked_.setStartRule(startLiked);
    recent_.setStartRule(startWholeList);
    catalogueRows_.setStartRule(startWholeList);
    likesWatch_ = likes_.subscribe([this](const LikesState& now, const LikesState& prev) {
        // Other changes of the likes state rebuild nothing. The grids are included because album
        // and artist links look for a track among the likes.
        if (now.tracks != prev.tracks || now.isLoading != prev.isLoading) {
            showLiked();
            showGrids();
        }
    });
    catalogueWatch_ =
        catalogueStore_.subscribe([this](const CatalogueState& now, const CatalogueState& prev) {
            // The error counts too, because the signed-out empty text depends on it.
            if (now.tracks != prev.tracks || now.isLoading != prev.isLoading ||
                now.error != prev.error) {
                showLiked();
                showSections();
            }
        });
    // Fills the models from what the stores hold already, without waiting for a change.
    showLiked();
    showSections();
}

LibraryObject::~LibraryObject() = default;

void LibraryObject::open() {
    open_ = true;
    // Raised before load(), which hands the new number to its requests; answers to older requests
    // then no longer match.
    ++visit_;
    tab_ = LibraryTab::Liked;
    Q_EMIT tabChanged();
    setFilter(QString());
    forgetLists();
    catalogueStore_.load();
    overview_.open();
    load();
}

// The lists and models stay as they are; the next open() empties the tab lists.
void LibraryObject::close() {
    open_ = false;
    ++visit_;
    overview_.close();
    setFilter(QString());
}

void LibraryObject::setToken(const QString& token) {
    if (token == token_)
        return;
    // Stored before the signal, because signedIn() reads token_ when QML asks again.
    token_ = token;
    ++visit_;
    Q_EMIT signedInChanged();
    // Another account's lists never show under this one.
    forgetLists();
    if (token_.isEmpty())
        recent_.setTracks({});
    showLiked();
    showSections();
    if (open_)
        load();
}

void LibraryObject::load() {
    if (token_.isEmpty()) {
        recent_.setTracks({});
        showSections();
        return;
    }
    likes_.load();
    // A QCoro task starts at once and runs on when its handle is discarded, so the recent tracks
    // and the tab's list load side by side, and neither holds up the caller.
    loadRecent(visit_);
    loadTab();
}

void LibraryObject::setTab(LibraryTab::Value tab) {
    if (tab == tab_)
        return;
    tab_ = tab;
    Q_EMIT tabChanged();
    // While the screen is closed the choice is merely stored, and open() sets it back to Liked.
    if (open_)
        loadTab();
}

void LibraryObject::loadTab() {
    // Raised before the early return, so going back to the liked tab also outdates a list still on
    // its way. For example, the albums request carries 1, the return to Liked makes it 2, and the
    // albums answer is dropped.
    const int tabVisit = ++tabVisit_;
    if (token_.isEmpty() || tab_ == LibraryTab::Liked)
        return;
    // Bound to the visit but not to the tab, so the feed is still accepted after another tab was
    // chosen.
    loadExplore(visit_);
    loadTabList(tab_, visit_, tabVisit);
}

void LibraryObject::setFilter(const QString& filter) {
    if (filter == filter_)
        return;
    filter_ = filter;
    Q_EMIT filterChanged();
    showLiked();
}

QCoro::Task<> LibraryObject::loadRecent(int visit) {
    const std::weak_ptr<int> alive = alive_;
    QList<Track> tracks;
    try {
        tracks = co_await library_.recentlyPlayed(kRecentLimit);
    } catch (...) {
        // Read as an empty list.
    }
    // The expiry test must come first: visit_ can be read only while this object exists.
    if (alive.expired() || visit != visit_)
        co_return;
    recent_.replaceTracks(tracks);
    showSections();
    // Recent tracks also supply album and artist links, so their arrival can change the grids.
    showGrids();
}

// A failure leaves explore_ untouched, so a feed fetched earlier in the same visit stays on show.
QCoro::Task<> LibraryObject::loadExplore(int visit) {
    const std::weak_ptr<int> alive = alive_;
    try {
        ExploreFeed feed = co_await ytmusic_.explore();
        if (alive.expired() || visit != visit_)
            co_return;
        explore_ = std::move(feed);
        showRecommendations();
    } catch (...) {
        // No recommendations.
    }
}

QCoro::Task<> LibraryObject::loadTabList(LibraryTab::Value tab, int visit, int tabVisit) {
    const std::weak_ptr<int> alive = alive_;
    // Captures the coroutine's own copies by reference; they live in its frame and outlast this
    // object. The order of the tests keeps members unread once `alive` has expired.
    const auto current = [&] {
        return !alive.expired() && visit == visit_ && tabVisit == tabVisit_;
    };
    switch (tab) {
    case LibraryTab::Playlists: {
        QList<LibraryPlaylist> list = co_await orEmpty(library_.playlists());
        if (!current())
            co_return;
        playlists_ = std::move(list);
        break;
    }
    case LibraryTab::Albums: {
        QList<LibraryAlbum> list = co_await orEmpty(library_.albums());
        if (!current())
            co_return;
        albums_ = std::move(list);
        break;
    }
    case LibraryTab::Artists: {
        QList<LibraryArtist> list = co_await orEmpty(library_.artists());
        if (!current())
            co_return;
        artists_ = std::move(list);
        break;
    }
    case LibraryTab::Liked:
        co_return;
    }
    showGrids();
}

QList<Track> LibraryObject::libraryTracks() const {
    return likes_.state().tracks + recent_.tracks();
}

void LibraryObject::forgetLists() {
    // Outdates tab requests under way, which could otherwise refill the lists being reset here.
    ++tabVisit_;
    playlists_.reset();
    albums_.reset();
    artists_.reset();
    explore_.reset();
    showGrids();
    showRecommendations();
}

void LibraryObject::showLiked() {
    const bool signedIn = this->signedIn();
    const LikesState& likes = likes_.state();
    const CatalogueState& catalogue = catalogueStore_.state();
    // The source must be set before shown() runs, since shown() searches the stored one.
    likedFilter_.setSource(signedIn ? likes.tracks : catalogue.tracks);
    liked_.replaceTracks(likedFilter_.shown(filter_));
    const bool loading = signedIn ? likes.isLoading : catalogue.isLoading;
    // Rows win over loading, so a reload does not replace them with placeholders. A filter that
    // matches nothing gives Empty once loading is over.
    const LikedView::Value view = liked_.count() > 0 ? LikedView::Rows
                                  : loading          ? LikedView::Placeholders
                                                     : LikedView::Empty;
    // Signed out, a catalogue error gives kOffline and no error gives kEmpty; signed in, the key
    // is kNoLikes whatever the catalogue reports.
    const QString emptyKey = !signedIn && catalogue.error ? kOffline : signedIn ? kNoLikes : kEmpty;
    // Count changes reach QML through the models; this tells the view and its texts.
    likedView_ = view;
    likedEmptyKey_ = emptyKey;
    Q_EMIT likedChanged();
}

void LibraryObject::showSections() {
    catalogueRows_.replaceTracks(catalogueStore_.state().tracks);
    Q_EMIT sectionsChanged();
}

void LibraryObject::showGrids() {
    // Thousands of likes: put together only when a grid links through them.
    const QList<Track> libraryTracks = albums_ || artists_ ? this->libraryTracks() : QList<Track>();
    // A name without a library track passes an empty track id to the address.
    const auto artistLink = [&libraryTracks](const QString& name) {
        return PerformerLink{name,
                             addresses::artistByName(name, trackForArtist(libraryTracks, name))};
    };
    QList<CardEntry> playlists;
    // A list that has not arrived yields no cards, like an empty one.
    for (const LibraryPlaylist& playlist : playlists_.value_or(QList<LibraryPlaylist>())) {
        CardEntry card;
        card.title = playlist.title;
        card.coverUrl = playlist.coverUrl.value_or(QString());
        card.link = addresses::playlistById(playlist.id);
        card.playable = playlist.trackCount > 0;
        playlists << card;
    }
    QList<CardEntry> albums;
    for (const LibraryAlbum& album : albums_.value_or(QList<LibraryAlbum>())) {
        CardEntry card;
        card.title = album.title;
        card.coverUrl = album.coverUrl.value_or(QString());
        card.link = addresses::albumByTitle(album.title, album.artist,
                                            trackForAlbum(libraryTracks, album.title));
        for (const QString& name : splitArtistNames(album.artist))
            card.artists << artistLink(name);
        // Set without looking for tracks; if the library has none to stream for this album,
        // playTracks() receives an empty list and starts nothing.
        card.playable = true;
        albums << card;
    }
    QList<CardEntry> artists;
    for (const LibraryArtist& artist : artists_.value_or(QList<LibraryArtist>())) {
        CardEntry card;
        card.title = artist.name;
        card.coverUrl = artist.avatarUrl.value_or(QString());
        card.link = artistLink(artist.name).address;
        artists << card;
    }
    if (playlists == playlistCards_ && albums == albumCards_ && artists == artistCards_ &&
        gridsShown_)
        return;
    gridsShown_ = true;
    playlistCards_ = playlists;
    albumCards_ = albums;
    artistCards_ = artists;
    Q_EMIT gridsChanged();
}

void LibraryObject::showRecommendations() {
    QList<CardEntry> releases;
    QList<CardEntry> artists;
    // Without a feed both lists stay empty, which is how forgetLists() takes old recommendations
    // away.
    if (explore_) {
        for (const YtmAlbum& album : explore_->newReleases) {
            CardEntry card;
            card.title = album.title;
            card.coverUrl = album.coverUrl.value_or(QString());
            card.link = addresses::albumById(album.browseId);
            card.artists = releaseArtistLinks(album.artist.value_or(QString()), album.artists);
            card.playable = true;
            releases << card;
        }
        for (const YtmArtist& artist : explore_->artists) {
            CardEntry card;
            card.title = artist.name;
            card.coverUrl = artist.avatarUrl.value_or(QString());
            card.link = addresses::artistById(artist.browseId);
            artists << card;
        }
    }
    if (releases == releaseRecommendations_ && artists == artistRecommendations_)
        return;
    releaseRecommendations_ = releases;
    artistRecommendations_ = artists;
    Q_EMIT recommendationsChanged();
}

void LibraryObject::playAll() {
    // liked_ holds the filtered rows, so an active filter also narrows the queue.
    startLiked(player_, liked_.tracks(), 0);
}

void LibraryObject::playPlaylist(int index) {
    // The list may have been reset or replaced since the card was drawn, so the index is checked
    // against the present one.
    if (playlists_ && index >= 0 && index < playlists_->size())
        plays_.playPlaylist(playlists_->at(index).id);
}

void LibraryObject::playAlbum(int index) {
    // Needs no request: the album is put together from the likes and recent tracks, matched by
    // title alone.
    if (albums_ && index >= 0 && index < albums_->size())
        plays_.playTracks(libraryAlbumTracks(libraryTracks(), albums_->at(index).title));
}

void LibraryObject::playRecommended(int index) {
    // Also fits the shorter row under the playlists: it is the front of the same list, so index 11
    // means the twelfth release in both.
    if (explore_ && index >= 0 && index < explore_->newReleases.size())
        plays_.playAlbum(explore_->newReleases[index].browseId);
}

} // namespace zefo
