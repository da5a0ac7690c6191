#pragma once

#include "CardEntry.h"
#include "LibraryRules.h"
#include "lists/TrackListModel.h"
#include "qmlsupport/QmlSingleton.h"
#include "records/YtmRecords.h"
#include "store/Subscription.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class QQmlEngine;
class QJSEngine;

namespace zefo {

class CardPlays;
class CatalogueStore;
class LibraryService;
class LikesStore;
class OverviewObject;
class ServiceAccess;
class TrackPlayer;
class YtMusicService;

namespace LibraryTab {
Q_NAMESPACE
QML_ELEMENT
enum Value { Liked, Playlists, Albums, Artists };
Q_ENUM_NS(Value)
} // namespace LibraryTab

// What the liked tab shows where its rows go.
namespace LikedView {
Q_NAMESPACE
QML_ELEMENT
enum Value { Placeholders, Empty, Rows };
Q_ENUM_NS(Value)
} // namespace LikedView

// The library screen, the singleton `Library` of Zefo.Catalogue: the liked songs (the
// catalogue when signed out) under a filter, the recently played tracks, the catalogue, and
// the playlist, album and artist grids with YouTube Music's recommendations. Every opening
// starts afresh on the liked tab with an empty filter; the overview feed opens and closes
// with it. An answer that arrives after the screen closed, the token changed or (for a tab's
// list) another tab was chosen is dropped; a tab's earlier list stays until its new one is
// here.
class LibraryObject : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Library)
    QML_SINGLETON
    Q_PROPERTY(zefo::LibraryTab::Value tab READ tab WRITE setTab NOTIFY tabChanged)
    Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY filterChanged)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY signedInChanged)
    Q_PROPERTY(zefo::TrackListModel* liked READ liked CONSTANT)
    Q_PROPERTY(zefo::TrackListModel* recent READ recent CONSTANT)
    Q_PROPERTY(zefo::TrackListModel* catalogue READ catalogue CONSTANT)
    Q_PROPERTY(zefo::LikedView::Value likedView READ likedView NOTIFY likedChanged)
    // The catalog key of the liked tab's empty state, and whether it carries the like icon.
    Q_PROPERTY(QString likedEmptyKey READ likedEmptyKey NOTIFY likedChanged)
    Q_PROPERTY(bool likedEmptyWithIcon READ signedIn NOTIFY signedInChanged)
    Q_PROPERTY(bool canPlayAll READ canPlayAll NOTIFY likedChanged)
    Q_PROPERTY(bool showsCatalogue READ showsCatalogue NOTIFY sectionsChanged)
    Q_PROPERTY(QList<zefo::CardEntry> playlists READ playlists NOTIFY gridsChanged)
    Q_PROPERTY(QList<zefo::CardEntry> albums READ albums NOTIFY gridsChanged)
    Q_PROPERTY(QList<zefo::CardEntry> artists READ artists NOTIFY gridsChanged)
    Q_PROPERTY(bool playlistsLoaded READ playlistsLoaded NOTIFY gridsChanged)
    Q_PROPERTY(bool albumsLoaded READ albumsLoaded NOTIFY gridsChanged)
    Q_PROPERTY(bool artistsLoaded READ artistsLoaded NOTIFY gridsChanged)
    // YouTube Music's new releases (the first 12 under the playlists) and artists.
    Q_PROPERTY(QList<zefo::CardEntry> playlistRecommendations READ playlistRecommendations NOTIFY
                   recommendationsChanged)
    Q_PROPERTY(QList<zefo::CardEntry> albumRecommendations READ albumRecommendations NOTIFY
                   recommendationsChanged)
    Q_PROPERTY(QList<zefo::CardEntry> artistRecommendations READ artistRecommendations NOTIFY
                   recommendationsChanged)
public:
    static constexpr int kRecentLimit = 30;
    static constexpr int kPlaylistRecommendations = 12;

    LibraryObject(const ServiceAccess& access, const LibraryService& library,
                  YtMusicService& ytmusic, LikesStore& likes, CatalogueStore& catalogue,
                  TrackPlayer& player, CardPlays& plays, OverviewObject& overview,
                  QObject* parent = nullptr);
    ~LibraryObject() override;
    static LibraryObject* create(QQmlEngine*, QJSEngine*) {
        return QmlSingleton<LibraryObject>::get();
    }

    LibraryTab::Value tab() const { return tab_; }
    void setTab(LibraryTab::Value tab);
    QString filter() const { return filter_; }
    void setFilter(const QString& filter);
    bool signedIn() const { return !token_.isEmpty(); }
    TrackListModel* liked() { return &liked_; }
    TrackListModel* recent() { return &recent_; }
    TrackListModel* catalogue() { return &catalogueRows_; }
    LikedView::Value likedView() const { return likedView_; }
    QString likedEmptyKey() const { return likedEmptyKey_; }
    bool canPlayAll() const { return liked_.count() > 0; }
    bool showsCatalogue() const { return signedIn() && catalogueRows_.count() > 0; }
    QList<CardEntry> playlists() const { return playlistCards_; }
    QList<CardEntry> albums() const { return albumCards_; }
    QList<CardEntry> artists() const { return artistCards_; }
    bool playlistsLoaded() const { return playlists_.has_value(); }
    bool albumsLoaded() const { return albums_.has_value(); }
    bool artistsLoaded() const { return artists_.has_value(); }
    QList<CardEntry> playlistRecommendations() const {
        return releaseRecommendations_.mid(0, kPlaylistRecommendations);
    }
    QList<CardEntry> albumRecommendations() const { return releaseRecommendations_; }
    QList<CardEntry> artistRecommendations() const { return artistRecommendations_; }

    // The session's token of the moment.
    void setToken(const QString& token);
    // The likes first, then the recent tracks: where album and artist links find a track.
    QList<Track> libraryTracks() const;

    Q_INVOKABLE void open();
    Q_INVOKABLE void close();
    // Plays the shown liked list from its first playable track.
    Q_INVOKABLE void playAll();
    Q_INVOKABLE void playPlaylist(int index);
    // The library album of that card, from the library's tracks.
    Q_INVOKABLE void playAlbum(int index);
    // A YouTube Music release of the recommendations.
    Q_INVOKABLE void playRecommended(int index);

Q_SIGNALS:
    void tabChanged();
    void filterChanged();
    void signedInChanged();
    void likedChanged();
    void sectionsChanged();
    void gridsChanged();
    void recommendationsChanged();

private:
    // Asks again for what the screen shows: the likes and recent tracks with a token, and
    // the chosen tab's list and the explore data off the liked tab.
    void load();
    void loadTab();
    QCoro::Task<> loadRecent(int visit);
    QCoro::Task<> loadExplore(int visit);
    QCoro::Task<> loadTabList(LibraryTab::Value tab, int visit, int tabVisit);
    void showLiked();
    void showSections();
    void showGrids();
    void showRecommendations();
    void forgetLists();

    const ServiceAccess& access_;
    const LibraryService& library_;
    YtMusicService& ytmusic_;
    LikesStore& likes_;
    CatalogueStore& catalogueStore_;
    TrackPlayer& player_;
    CardPlays& plays_;
    OverviewObject& overview_;
    QString token_;
    bool open_ = false;
    int visit_ = 0;    // a new opening, closing or token
    int tabVisit_ = 0; // a new choice of tab
    LibraryTab::Value tab_ = LibraryTab::Liked;
    QString filter_;
    LikedFilter likedFilter_;
    TrackListModel liked_;
    TrackListModel recent_;
    TrackListModel catalogueRows_;
    LikedView::Value likedView_ = LikedView::Placeholders;
    QString likedEmptyKey_;
    std::optional<QList<LibraryPlaylist>> playlists_;
    std::optional<QList<LibraryAlbum>> albums_;
    std::optional<QList<LibraryArtist>> artists_;
    std::optional<ExploreFeed> explore_;
    QList<CardEntry> playlistCards_;
    QList<CardEntry> albumCards_;
    QList<CardEntry> artistCards_;
    QList<CardEntry> releaseRecommendations_;
    QList<CardEntry> artistRecommendations_;
    bool gridsShown_ = false;
    Subscription likesWatch_;
    Subscription catalogueWatch_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace zefo
