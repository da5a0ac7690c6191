/*
 * Drives the search screen: a query edit restarts a quiet timer, its timeout starts an
 * asynchronous search, and the answer fills the list models before the change is signalled. Two
 * counters guard against late answers: one moves on with each restart of the search, the other
 * with each opening and closing of the screen. A coroutine keeps the counter value it started with
 * and drops its answer if the value has since changed. Recent queries and explore data follow
 * their own paths and have their own signals.
 */
#include "SearchObject.h"

#include "CombinedSearch.h"
#include "RecentSearches.h"
#include "api/ApiError.h"
#include "matching/Matching.h"
#include "prefs/Preferences.h"
#include "services/ServiceAccess.h"
#include "services/YtMusicService.h"
#include "shell/DetailAddresses.h"

#include <QCoro/QCoroFuture>

namespace zefo {

namespace {

QList<ListEntry> artistEntries(const QList<SearchArtist>& artists) {
    QList<ListEntry> entries;
    for (const SearchArtist& artist : artists)
        entries << ListEntry{artist.name, {}, artist.avatarUrl, artist.link};
    return entries;
}

QList<ListEntry> albumEntries(const QList<SearchAlbum>& albums) {
    QList<ListEntry> entries;
    for (const SearchAlbum& album : albums) {
        // The subtitle wins; otherwise a known year stands in, and year 0 yields no text.
        const QString subtitle = !album.subtitle.isEmpty() ? album.subtitle
                                 : album.year != 0         ? QString::number(album.year)
                                                           : QString();
        entries << ListEntry{album.title, subtitle, album.coverUrl, album.link};
    }
    return entries;
}

QList<ListEntry> playlistEntries(const QList<SearchPlaylist>& playlists) {
    QList<ListEntry> entries;
    for (const SearchPlaylist& playlist : playlists)
        entries << ListEntry{
            playlist.title, playlist.description, {}, addresses::playlistById(playlist.id)};
    return entries;
}

QList<ListEntry> userEntries(const QList<SearchUser>& users) {
    QList<ListEntry> entries;
    for (const SearchUser& user : users)
        entries << ListEntry{user.username,
                             {},
                             user.avatarUrl,
                             QStringLiteral("/profile?id=") + encodeComponent(user.id)};
    return entries;
}

} // namespace

SearchObject::SearchObject(const ServiceAccess& access, const CatalogueService& catalogue,
                           YtMusicService& ytmusic, Preferences& preferences, LikesStore* likes,
                           TrackPlayer* player, QObject* parent)
    : QObject(parent)
    , access_(access)
    , catalogue_(catalogue)
    , ytmusic_(ytmusic)
    , preferences_(preferences)
    , signedIn_(!access.token().isEmpty())
    , tracks_(likes, player)
    , trending_(likes, player) {
    quiet_.setSingleShot(true);
    quiet_.setInterval(kQuietMs);
    // A coarse timer may wait up to 5 % longer, which the listener would only see as lag.
    quiet_.setTimerType(Qt::PreciseTimer);
    // The generation and query are read when the timer fires, so the run gets the latest text.
    connect(&quiet_, &QTimer::timeout, this, [this] { run(generation_, trimmed()); });
    pendingEscape_.setSingleShot(true);
    pendingEscape_.setInterval(0);
    connect(&pendingEscape_, &QTimer::timeout, this, [this] {
        if (stepBack_)
            stepBack_();
    });
}

SearchObject::~SearchObject() = default;

void SearchObject::accountChanged(const AccountSnapshot& now, const AccountSnapshot& prev) {
    // Only gaining or losing the token matters here; other account changes leave the screen alone.
    if (now.hasToken == prev.hasToken)
        return;
    signedIn_ = now.hasToken;
    Q_EMIT signedInChanged();
    if (!signedIn_)
        showExplore({}, false); // another account's explore data is not kept
    else if (isOpen_)
        loadExplore(visit_);
    // `trendingPending` also depends on `signedIn_`, so it must be announced on sign-in too,
    // before any explore answer has arrived.
    Q_EMIT exploreChanged();
    if (isOpen_)
        restart();
}

void SearchObject::setQuery(const QString& query) {
    if (query == query_)
        return;
    // Both values are taken before `query_` changes, to compare with afterwards. Going from "ab"
    // to "ab " signals a new query but starts no search, since the trimmed text is the same.
    const QString before = trimmed();
    const bool wasActive = active();
    query_ = query;
    Q_EMIT queryChanged();
    if (wasActive != active())
        Q_EMIT activeChanged();
    if (before != trimmed())
        restart();
}

void SearchObject::setFilter(SearchFilter::Value filter) {
    if (filter == filter_)
        return;
    filter_ = filter;
    Q_EMIT filterChanged();
    // The results are unchanged, but the flags for visible groups and for nothing found depend on
    // the filter and notify through this signal.
    Q_EMIT resultsChanged();
}

bool SearchObject::shows(SearchFilter::Value group, int count) const {
    return results_ && count > 0 && (filter_ == SearchFilter::All || filter_ == group);
}

bool SearchObject::nothingFound() const {
    // This respects the filter: results holding only tracks count as nothing found while the
    // filter is Albums.
    return results_ && error_.isEmpty() && !showsTracks() && !showsArtists() && !showsAlbums() &&
           !showsPlaylists() && !showsUsers();
}

void SearchObject::restart() {
    // Raising the generation first outdates a run already awaiting its answer; stopping the timer
    // only prevents one that has not begun.
    ++generation_;
    quiet_.stop();
    if (!active()) {
        // No separate signal is needed, because `setResults` emits the one that covers
        // `searching_`.
        searching_ = false;
        setResults(std::nullopt, {});
        return;
    }
    // The previous results stay on screen while the next run waits and searches.
    if (!searching_) {
        searching_ = true;
        Q_EMIT resultsChanged();
    }
    quiet_.start();
}

QCoro::Task<> SearchObject::run(int generation, QString query) {
    // The weak pointer lives in the coroutine's own frame, so it can still be tested after the
    // object is destroyed during the await.
    const std::weak_ptr<int> alive = alive_;
    std::optional<SearchResults> results;
    QString failure;
    try {
        results = co_await combinedSearch(access_, catalogue_, ytmusic_, query);
    } catch (...) {
        failure = errorText(std::current_exception(), kSearchFailed);
        // `error_` is the only sign of a failure, so it must not stay empty when the exception
        // yields no text.
        if (failure.isEmpty())
            failure = kSearchFailed;
    }
    // Expiry is tested first because reading `generation_` needs a living object. If run 3 is
    // waiting when typing raises the generation to 4, its answer ends here and `searching_` stays
    // set for the newer run.
    if (alive.expired() || generation != generation_)
        co_return;
    searching_ = false;
    setResults(std::move(results), failure);
}

void SearchObject::setResults(std::optional<SearchResults> results, QString error) {
    results_ = std::move(results);
    error_ = std::move(error);
    // Absent results become empty ones, which clears all five models. They are filled before the
    // signal because the visibility flags read their counts.
    const SearchResults shown = results_.value_or(SearchResults());
    tracks_.setTracks(shown.tracks);
    artists_.setEntries(artistEntries(shown.artists));
    albums_.setEntries(albumEntries(shown.albums));
    playlists_.setEntries(playlistEntries(shown.playlists));
    users_.setEntries(userEntries(shown.users));
    Q_EMIT resultsChanged();
}

void SearchObject::open() {
    isOpen_ = true;
    // Outdates explore requests of earlier visits; the new number goes to `loadExplore` below.
    ++visit_;
    pendingEscape_.stop();
    setFilter(SearchFilter::All);
    setQuery(QString());
    setRecent(recentsearches::read(preferences_));
    if (signedIn_)
        loadExplore(visit_);
}

void SearchObject::close() {
    isOpen_ = false;
    ++visit_;
    pendingEscape_.stop();
    // A run in flight is outdated here directly, since `setQuery` restarts nothing if the trimmed
    // text was already empty.
    ++generation_;
    quiet_.stop();
    searching_ = false;
    // The next opening starts afresh: nothing of this visit is built for it meanwhile.
    setQuery(QString());
    setResults(std::nullopt, {});
}

void SearchObject::commit() {
    if (!active())
        return;
    // `recent_` is updated first because the write below stores that member.
    setRecent(recentsearches::committed(recent_, trimmed()));
    recentsearches::write(preferences_, recent_);
}

void SearchObject::removeRecent(const QString& query) {
    QStringList next = recent_;
    // Removal is by exact text, unlike the comparison in `committed`, which ignores letter case.
    next.removeAll(query);
    setRecent(next);
    recentsearches::write(preferences_, recent_);
}

void SearchObject::clearRecent() {
    setRecent({});
    recentsearches::write(preferences_, recent_);
}

void SearchObject::setRecent(const QStringList& recent) {
    if (recent == recent_)
        return;
    recent_ = recent;
    Q_EMIT recentChanged();
}

void SearchObject::escape() {
    if (isOpen_)
        pendingEscape_.start();
}

QCoro::Task<> SearchObject::loadExplore(int visit) {
    const std::weak_ptr<int> alive = alive_;
    std::optional<ExploreFeed> feed;
    try {
        feed = co_await ytmusic_.explore();
    } catch (...) {
        // Left out: the explore sections stay away.
    }
    // Closing also raises `visit_`, so an answer to visit 3 arriving after the screen closed is
    // dropped. A failed request leaves the explore lists and `exploreArrived_` as they were.
    if (alive.expired() || visit != visit_ || !feed)
        co_return;
    showExplore(*feed, true);
}

void SearchObject::showExplore(const ExploreFeed& feed, bool arrived) {
    // The feed is cut before matching, so only the tracks to be shown are converted; a shorter
    // feed is used whole.
    trending_.setTracks(matchYtmTracks(feed.trending.mid(0, kTrendingShown), {}));
    QList<ListEntry> artists;
    for (const YtmArtist& artist : feed.artists.mid(0, kExploreTilesShown))
        artists << ListEntry{artist.name,
                             {},
                             artist.avatarUrl.value_or(QString()),
                             addresses::artistById(artist.browseId)};
    popularArtists_.setEntries(artists);
    QList<ListEntry> albums;
    for (const YtmAlbum& album : feed.newReleases.mid(0, kExploreTilesShown))
        albums << ListEntry{album.title, album.artist.value_or(QString()),
                            album.coverUrl.value_or(QString()),
                            addresses::albumById(album.browseId)};
    newReleases_.setEntries(albums);
    // Set before the signal, because `trendingPending` is read from it. An empty feed with
    // `arrived` false resets the section to its state before loading.
    exploreArrived_ = arrived;
    Q_EMIT exploreChanged();
}

} // namespace zefo
