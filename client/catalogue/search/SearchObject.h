#pragma once

#include "SearchResults.h"
#include "account/AccountSnapshot.h"
#include "lists/EntryListModel.h"
#include "lists/TrackListModel.h"
#include "qmlsupport/QmlSingleton.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

class QQmlEngine;
class QJSEngine;

namespace zefo {

class CatalogueService;
class LikesStore;
class Preferences;
class ServiceAccess;
class TrackPlayer;
class YtMusicService;
struct ExploreFeed;

// The search screen, the singleton `Search` of Zefo.Catalogue. Typing at least two
// characters searches the catalogue, the service and YouTube Music after 250 ms of quiet;
// a newer run supersedes an older one, whose answer is dropped, and the previous results
// stay meanwhile. Under two characters the screen shows the recent queries and YouTube
// Music's explore data. The screen tells open() and close(); the filter and the results
// live from one to the other.
class SearchObject : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Search)
    QML_SINGLETON
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(bool active READ active NOTIFY activeChanged)
    Q_PROPERTY(zefo::SearchFilter::Value filter READ filter WRITE setFilter NOTIFY filterChanged)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY signedInChanged)
    Q_PROPERTY(bool searching READ searching NOTIFY resultsChanged)
    Q_PROPERTY(QString error READ error NOTIFY resultsChanged)
    Q_PROPERTY(bool hasResults READ hasResults NOTIFY resultsChanged)
    // While a first search runs: placeholder rows.
    Q_PROPERTY(bool showsPlaceholders READ showsPlaceholders NOTIFY resultsChanged)
    // Results whose every group shown under the filter is empty.
    Q_PROPERTY(bool nothingFound READ nothingFound NOTIFY resultsChanged)
    Q_PROPERTY(bool showsTracks READ showsTracks NOTIFY resultsChanged)
    Q_PROPERTY(bool showsArtists READ showsArtists NOTIFY resultsChanged)
    Q_PROPERTY(bool showsAlbums READ showsAlbums NOTIFY resultsChanged)
    Q_PROPERTY(bool showsPlaylists READ showsPlaylists NOTIFY resultsChanged)
    Q_PROPERTY(bool showsUsers READ showsUsers NOTIFY resultsChanged)
    Q_PROPERTY(zefo::TrackListModel* tracks READ tracks CONSTANT)
    Q_PROPERTY(zefo::EntryListModel* artists READ artists CONSTANT)
    Q_PROPERTY(zefo::EntryListModel* albums READ albums CONSTANT)
    Q_PROPERTY(zefo::EntryListModel* playlists READ playlists CONSTANT)
    Q_PROPERTY(zefo::EntryListModel* users READ users CONSTANT)
    Q_PROPERTY(QStringList recent READ recent NOTIFY recentChanged)
    // Signed in and the explore data not here yet: the trending placeholder rows.
    Q_PROPERTY(bool trendingPending READ trendingPending NOTIFY exploreChanged)
    Q_PROPERTY(zefo::TrackListModel* trending READ trending CONSTANT)
    Q_PROPERTY(zefo::EntryListModel* popularArtists READ popularArtists CONSTANT)
    Q_PROPERTY(zefo::EntryListModel* newReleases READ newReleases CONSTANT)
public:
    static constexpr int kQuietMs = 250;
    static constexpr int kMinimumLength = 2;
    static constexpr int kTrendingShown = 5;
    static constexpr int kExploreTilesShown = 6;
    // The failure text of a search whose failure says nothing.
    static inline const QString kSearchFailed = QStringLiteral("Поиск не удался");

    // `likes` and `player` may be null (no hearts, no current row).
    SearchObject(const ServiceAccess& access, const CatalogueService& catalogue,
                 YtMusicService& ytmusic, Preferences& preferences, LikesStore* likes,
                 TrackPlayer* player, QObject* parent = nullptr);
    ~SearchObject() override;
    static SearchObject* create(QQmlEngine*, QJSEngine*) {
        return QmlSingleton<SearchObject>::get();
    }

    // How Escape leaves the screen: back in the history, or to the overview.
    void setStepBack(std::function<void()> stepBack) { stepBack_ = std::move(stepBack); }
    void accountChanged(const AccountSnapshot& now, const AccountSnapshot& prev);

    QString query() const { return query_; }
    void setQuery(const QString& query);
    bool active() const { return trimmed().size() >= kMinimumLength; }
    SearchFilter::Value filter() const { return filter_; }
    void setFilter(SearchFilter::Value filter);
    bool signedIn() const { return signedIn_; }
    bool searching() const { return searching_; }
    QString error() const { return error_; }
    bool hasResults() const { return results_.has_value(); }
    bool showsPlaceholders() const { return searching_ && !results_ && error_.isEmpty(); }
    bool nothingFound() const;
    bool showsTracks() const { return shows(SearchFilter::Tracks, tracks_.count()); }
    bool showsArtists() const { return shows(SearchFilter::Artists, artists_.count()); }
    bool showsAlbums() const { return shows(SearchFilter::Albums, albums_.count()); }
    bool showsPlaylists() const { return shows(SearchFilter::Playlists, playlists_.count()); }
    bool showsUsers() const { return shows(SearchFilter::Users, users_.count()); }
    TrackListModel* tracks() { return &tracks_; }
    EntryListModel* artists() { return &artists_; }
    EntryListModel* albums() { return &albums_; }
    EntryListModel* playlists() { return &playlists_; }
    EntryListModel* users() { return &users_; }
    QStringList recent() const { return recent_; }
    bool trendingPending() const { return signedIn_ && !exploreArrived_; }
    TrackListModel* trending() { return &trending_; }
    EntryListModel* popularArtists() { return &popularArtists_; }
    EntryListModel* newReleases() { return &newReleases_; }
    const std::optional<SearchResults>& results() const { return results_; }

    // The screen opened: an empty field, every group, the stored recent queries, the
    // explore data asked for.
    Q_INVOKABLE void open();
    // The screen left: runs and a pending Escape are dropped.
    Q_INVOKABLE void close();
    // Puts the searched query first among the recent ones (Enter, or a click in the results).
    Q_INVOKABLE void commit();
    Q_INVOKABLE void removeRecent(const QString& query);
    Q_INVOKABLE void clearRecent();
    // Escape that no control took: once the event is done, step back. A second Escape
    // replaces a pending one.
    Q_INVOKABLE void escape();

Q_SIGNALS:
    void queryChanged();
    void activeChanged();
    void filterChanged();
    void signedInChanged();
    void resultsChanged();
    void recentChanged();
    void exploreChanged();

private:
    QString trimmed() const { return query_.trimmed(); }
    bool shows(SearchFilter::Value group, int count) const;
    // The query, the active flag or the token changed.
    void restart();
    QCoro::Task<> run(int generation, QString query);
    void setResults(std::optional<SearchResults> results, QString error);
    QCoro::Task<> loadExplore(int visit);
    void showExplore(const ExploreFeed& feed, bool arrived);
    void setRecent(const QStringList& recent);

    const ServiceAccess& access_;
    const CatalogueService& catalogue_;
    YtMusicService& ytmusic_;
    Preferences& preferences_;
    std::function<void()> stepBack_;
    // Gone when the object is: a run that resumes after that does nothing.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);

    QString query_;
    SearchFilter::Value filter_ = SearchFilter::All;
    bool signedIn_ = false;
    bool searching_ = false;
    QString error_;
    std::optional<SearchResults> results_;
    int generation_ = 0; // the newest run; older answers are dropped
    QTimer quiet_;
    QTimer pendingEscape_;

    bool isOpen_ = false;
    int visit_ = 0; // each opening; explore answers of an earlier one are dropped
    bool exploreArrived_ = false;
    QStringList recent_;

    TrackListModel tracks_;
    EntryListModel artists_;
    EntryListModel albums_;
    EntryListModel playlists_;
    EntryListModel users_;
    TrackListModel trending_;
    EntryListModel popularArtists_;
    EntryListModel newReleases_;
};

} // namespace zefo
