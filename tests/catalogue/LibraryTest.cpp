// The library screen and the overview feed over the running service: what each tab lists,
// how each list starts playback, the filter, the grids' links, and what failures leave.
#include "CountingNetwork.h"
#include "PagesStack.h"
#include "ServiceFixture.h"
#include "api/ApiClient.h"
#include "library/LibraryObject.h"
#include "library/OverviewObject.h"
#include "pages/CataloguePages.h"
#include "player/PlayerTrackPlayer.h"
#include "shell/NavigationHistory.h"

#include <QJsonDocument>
#include <QTest>
#include <QUrlQuery>

using namespace zefo;

namespace {

QStringList ids(const QList<Track>& tracks) {
    QStringList result;
    for (const Track& track : tracks)
        result << track.id;
    return result;
}

QStringList titles(const QList<CardEntry>& cards) {
    QStringList result;
    for (const CardEntry& card : cards)
        result << (card.titleKey.isEmpty() ? card.title : card.titleKey);
    return result;
}

// One client's library screen over the service, signed in as `token` (empty: signed out).
struct LibraryRig {
    QString token;
    NavigationHistory history;
    PagesStack stack;
    PlayerTrackPlayer trackPlayer{stack.player.store};
    CataloguePages pages{
        history,         stack.access, stack.ytmusic, stack.library, stack.catalogueService,
        stack.catalogue, stack.likes,  trackPlayer};
    LibraryObject& library = pages.library();

    LibraryRig(ApiClient& api, QString signedInToken)
        : token(std::move(signedInToken))
        , stack(api, [this] { return token; }) {
        pages.tokenChanged();
    }
    // Opens the screen and waits until its lists have arrived.
    bool open() {
        library.open();
        return settled();
    }
    bool settled() {
        return QTest::qWaitFor(
            [&] {
                return !stack.likes.state().isLoading && !stack.catalogue.state().isLoading &&
                       library.likedView() != LikedView::Placeholders;
            },
            10000);
    }
    void choose(LibraryTab::Value tab) { library.setTab(tab); }
    const PlayerState& player() const { return stack.player.store.state(); }
    QString current() const { return player().track ? player().track->id : QString(); }
};

// A new active account with nothing liked or played, signed in through the Telegram bot.
QString freshAccount(ServiceFixture& service, const QString& name) {
    static qint64 telegramId = 7'100'000;
    const QString botUrl = service.post("/auth/telegram/bot/start", {}).at("bot_url").toString();
    const QString code = QUrlQuery(QUrl(botUrl)).queryItemValue("start");
    QUrlQuery form;
    form.addQueryItem("code", code);
    form.addQueryItem("telegram_id", QString::number(++telegramId));
    form.addQueryItem("name", name);
    service.request("POST", "/telegram/bot/confirm", form.toString(QUrl::FullyEncoded).toUtf8(), {},
                    {{"Content-Type", "application/x-www-form-urlencoded"}});
    return service.post("/auth/telegram/bot/poll", {{"code", code}}).at("token").toString();
}

} // namespace

class LibraryTest : public QObject {
    Q_OBJECT

    ServiceFixture service;
    CountingNetwork* network = nullptr;
    ApiClient* api = nullptr;

    // A like of a track outside the catalogue, as an import would make it.
    void likeImported(const QString& token, const QString& id, const QString& title,
                      const QString& artist, const QString& album, bool playable) {
        QJsonObject body{{"track_id", id}, {"title", title},  {"artist", artist},
                         {"album", album}, {"duration", 200}, {"source", "yandex"}};
        if (playable)
            body["stream_url"] = service.origin() + "/media/tracks/t0001/source";
        QCOMPARE(service.post("/library/likes", body, token).status, 201);
    }
    void reportPlay(const QString& token, const QString& id, const QString& title) {
        const QJsonObject track{
            {"title", title}, {"artist", "Somebody"}, {"album", "Elsewhere"}, {"duration", 180}};
        const QJsonObject body{{"track_id", id},
                               {"device_name", "test"},
                               {"device_type", "desktop"},
                               {"track", track}};
        QCOMPARE(service.post("/player/play", body, token).status, 200);
    }

private Q_SLOTS:
    void initTestCase() {
        // New accounts come through the simulated bot chat.
        QVERIFY2(service.start(
                     {"--telegram-bot-token", "123456:library-test", "--simulate-telegram-bot"}),
                 qPrintable(service.lastError()));
        network = new CountingNetwork;
        api = new ApiClient(ApiAddresses(service.origin()), network);
    }
    void cleanupTestCase() {
        delete api;
        delete network;
    }
    void cleanup() { network->refused.clear(); }

    // Signed out the liked tab lists the catalogue the store already holds (its rows' like
    // buttons are disabled); the recent list is empty and the catalogue is not repeated.
    void signedOutListsTheCatalogue() {
        LibraryRig rig(*api, service.signInAs("listener"));
        QVERIFY(rig.stack.loadCatalogue());
        rig.token.clear();
        rig.pages.tokenChanged();
        QVERIFY(rig.open());
        QCOMPARE(rig.library.signedIn(), false);
        QCOMPARE(rig.library.likedView(), LikedView::Rows);
        QCOMPARE(ids(rig.library.liked()->tracks()), ids(rig.stack.catalogue.state().tracks));
        QCOMPARE(rig.library.recent()->count(), 0);
        QCOMPARE(rig.library.showsCatalogue(), false);
    }

    // The empty state names the reason: no likes yet, an empty catalogue, or (signed out) a
    // service that cannot be reached.
    void emptyStates_data() {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QString>("key");
        QTest::addRow("signed in, nothing liked") << true << ""
                                                  << "pages.library.states.no_likes";
        // The catalogue failed while signed in; signed out there is nothing to show instead.
        QTest::addRow("signed out, service down") << false << "/catalog/tracks"
                                                  << "pages.library.states.offline";
    }
    void emptyStates() {
        QFETCH(bool, signedIn);
        QFETCH(QString, refused);
        QFETCH(QString, key);
        if (!refused.isEmpty())
            network->refused << refused;
        // A fresh account has liked nothing.
        LibraryRig rig(*api, freshAccount(service, "empty"));
        QVERIFY(!rig.token.isEmpty());
        QVERIFY(!rig.stack.loadCatalogue() || refused.isEmpty());
        if (!signedIn) {
            rig.token.clear();
            rig.pages.tokenChanged();
        }
        QVERIFY(rig.open());
        QCOMPARE(rig.library.likedView(), LikedView::Empty);
        QCOMPARE(rig.library.likedEmptyKey(), key);
        QCOMPARE(rig.library.canPlayAll(), false);
    }

    // The filter looks at title, artist and album, whatever their case: "orbit" keeps a
    // track of the album "Orbit II" whose title and artist say nothing of it.
    void filterMatchesTitleArtistAndAlbum() {
        const QString token = freshAccount(service, "filter");
        likeImported(token, "yandex:f1", "Sunrise", "Nobody", "Orbit II", true);
        likeImported(token, "yandex:f2", "Moonset", "Nobody", "Planets", true);
        likeImported(token, "yandex:f3", "ORBITAL", "Nobody", "", false);
        LibraryRig rig(*api, token);
        QVERIFY(rig.open());
        QCOMPARE(rig.library.liked()->count(), 3);

        rig.library.setFilter("  Orbit ");
        QCOMPARE(ids(rig.library.liked()->tracks()), QStringList({"yandex:f3", "yandex:f1"}));
        rig.library.setFilter("nobody planets");
        QCOMPARE(ids(rig.library.liked()->tracks()), QStringList({"yandex:f2"}));
        rig.library.setFilter("nothing like it");
        QCOMPARE(rig.library.likedView(), LikedView::Empty);
        QCOMPARE(rig.library.canPlayAll(), false);
        rig.library.setFilter("");
        QCOMPARE(rig.library.liked()->count(), 3);

        // Play all plays the filtered, playable tracks from the first of them.
        rig.library.setFilter("o");
        rig.library.playAll();
        QCOMPARE(ids(rig.player().queue), QStringList({"yandex:f2", "yandex:f1"}));
        QCOMPARE(rig.current(), "yandex:f2");
    }

    // Starting a liked row plays the shown list's playable tracks from that row; a recent
    // row hands over the whole recent list, unplayable tracks included, at the row's own
    // index.
    void rowsStartTheirOwnList() {
        const QString token = freshAccount(service, "rows");
        likeImported(token, "yandex:r1", "One", "Nobody", "A", false);
        likeImported(token, "yandex:r2", "Two", "Nobody", "A", true);
        reportPlay(token, "yandex:gone", "Unplayable");
        reportPlay(token, "t0002", "Harbour Lights");
        LibraryRig rig(*api, token);
        QVERIFY(rig.open());
        QVERIFY(QTest::qWaitFor([&] { return rig.library.recent()->count() == 2; }, 10000));

        const QList<Track> recent = rig.library.recent()->tracks();
        const int gone = int(ids(recent).indexOf("yandex:gone"));
        QVERIFY(gone >= 0);
        QVERIFY(!recent[gone].streamUrl);
        rig.library.recent()->startRule()(rig.trackPlayer, recent, gone);
        QCOMPARE(ids(rig.player().queue), ids(recent));
        QCOMPARE(rig.current(), "yandex:gone");

        const QList<Track> liked = rig.library.liked()->tracks();
        QCOMPARE(ids(liked), QStringList({"yandex:r2", "yandex:r1"}));
        rig.library.liked()->startRule()(rig.trackPlayer, liked, 0);
        QCOMPARE(ids(rig.player().queue), QStringList({"yandex:r2"}));
        QCOMPARE(rig.current(), "yandex:r2");
    }

    // A library album plays the library tracks of exactly that title, each once, playable
    // only; one with nothing playable leaves the player alone.
    void libraryAlbumsPlayTheirTracksOnce() {
        const QString token = freshAccount(service, "albums");
        // Harbour Lights is liked and played: it is queued once.
        QCOMPARE(service.post("/library/likes", QJsonObject{{"track_id", "t0002"}}, token).status,
                 201);
        QCOMPARE(service.post("/library/likes", QJsonObject{{"track_id", "t0001"}}, token).status,
                 201);
        reportPlay(token, "t0002", "Harbour Lights");
        LibraryRig rig(*api, token);
        QVERIFY(rig.open());
        QVERIFY(QTest::qWaitFor([&] { return rig.library.recent()->count() == 1; }, 10000));
        rig.choose(LibraryTab::Albums);
        QVERIFY(QTest::qWaitFor([&] { return rig.library.albumsLoaded(); }, 10000));
        QCOMPARE(titles(rig.library.albums()), QStringList({"Night Signals"}));
        const CardEntry album = rig.library.albums().first();
        QCOMPARE(album.link, "/album?title=Night+Signals&artist=Lantern+Hall");
        QCOMPARE(album.artists.size(), 1);
        QCOMPARE(album.artists.first().name, "Lantern Hall");

        rig.library.playAlbum(0);
        QCOMPARE(ids(rig.player().queue), QStringList({"t0001", "t0002"}));

        QVERIFY(libraryAlbumTracks(rig.library.libraryTracks(), "Glass Garden").isEmpty());
    }

    // Back on a tab, its earlier grid stays until the new answer is here.
    void aTabKeepsItsGridUntilTheNewAnswer() {
        const QString token = freshAccount(service, "tabs");
        QCOMPARE(service.post("/library/likes", QJsonObject{{"track_id", "t0001"}}, token).status,
                 201);
        // A YouTube Music track of the same artist, liked last: links by name go through it.
        likeImported(token, "ytmusic:TUR9Uqq5OM4", "Night Drive", "Lantern Hall", "Night Signals",
                     false);
        LibraryRig rig(*api, token);
        QVERIFY(rig.open());
        rig.choose(LibraryTab::Albums);
        QVERIFY(QTest::qWaitFor([&] { return rig.library.albumsLoaded(); }, 10000));
        QCOMPARE(titles(rig.library.albums()), QStringList({"Night Signals"}));
        QCOMPARE(rig.library.albums().first().link,
                 "/album?title=Night+Signals&artist=Lantern+Hall&track=TUR9Uqq5OM4");

        rig.choose(LibraryTab::Artists);
        QVERIFY(QTest::qWaitFor([&] { return rig.library.artistsLoaded(); }, 10000));
        QCOMPARE(titles(rig.library.artists()), QStringList({"Lantern Hall"}));
        QCOMPARE(rig.library.artists().first().link, "/artist?name=Lantern+Hall&track=TUR9Uqq5OM4");
        QCOMPARE(service.post("/library/likes", QJsonObject{{"track_id", "t0006"}}, token).status,
                 201);
        rig.choose(LibraryTab::Albums);
        QCOMPARE(titles(rig.library.albums()), QStringList({"Night Signals"}));
        QVERIFY(QTest::qWaitFor([&] { return rig.library.albums().size() == 2; }, 10000));
    }

    // A list that fails reads as empty; a late answer of a tab left meanwhile is dropped.
    void failedListsReadAsEmpty() {
        const QString token = service.signInAs("listener");
        network->refused << "/library/playlists";
        LibraryRig rig(*api, token);
        QVERIFY(rig.open());
        rig.choose(LibraryTab::Playlists);
        QVERIFY(QTest::qWaitFor([&] { return rig.library.playlistsLoaded(); }, 10000));
        QVERIFY(rig.library.playlists().isEmpty());

        network->refused.clear();
        rig.choose(LibraryTab::Artists);
        rig.choose(LibraryTab::Playlists);
        rig.choose(LibraryTab::Liked); // before either answer
        QTest::qWait(300);
        QVERIFY(rig.library.playlists().isEmpty());
        QVERIFY(!rig.library.artistsLoaded());
    }

    // The listener's own playlists, each leading to its page and playing its tracks.
    void playlistsLeadAndPlay() {
        LibraryRig rig(*api, service.signInAs("listener"));
        QVERIFY(rig.open());
        rig.choose(LibraryTab::Playlists);
        QVERIFY(QTest::qWaitFor([&] { return rig.library.playlistsLoaded(); }, 10000));
        const QList<CardEntry> cards = rig.library.playlists();
        QVERIFY(titles(cards).contains("Road Trip"));
        const int roadTrip = int(titles(cards).indexOf("Road Trip"));
        QCOMPARE(cards[roadTrip].link, "/playlist?id=pl04");
        QVERIFY(cards[roadTrip].playable);
        rig.library.playPlaylist(roadTrip);
        QVERIFY(QTest::qWaitFor([&] { return !rig.player().queue.isEmpty(); }, 10000));
        QVERIFY(!rig.library.playlistRecommendations().isEmpty());
        QVERIFY(rig.library.playlistRecommendations().size() <= 12);
    }

    // Likes are one list: a like given elsewhere appears at once, an unlike removes the row.
    void likesAreSharedWithTheStore() {
        const QString token = freshAccount(service, "shared");
        LibraryRig rig(*api, token);
        QVERIFY(rig.stack.loadCatalogue());
        QVERIFY(rig.open());
        QCOMPARE(rig.library.likedView(), LikedView::Empty);
        const Track track = rig.stack.catalogue.state().tracks.first();
        auto liked = rig.stack.likes.toggle(track);
        QCOMPARE(ids(rig.library.liked()->tracks()), QStringList({track.id}));
        QVERIFY(QTest::qWaitFor([&] { return liked.isFinished(); }, 10000));
        auto unliked = rig.stack.likes.toggle(track);
        QCOMPARE(rig.library.liked()->count(), 0);
        QVERIFY(QTest::qWaitFor([&] { return unliked.isFinished(); }, 10000));
    }

    // The overview feed. Signed in: the featured playlists before the ten editorial cards, and the
    // service's releases before YouTube Music's.
    void feedMapsBothSources() {
        LibraryRig rig(*api, freshAccount(service, "overview"));
        OverviewObject& overview = rig.pages.overview();
        rig.library.open();
        QVERIFY(QTest::qWaitFor([&] { return overview.playlists().size() > 10; }, 10000));
        QVERIFY(QTest::qWaitFor(
            [&] {
                return std::any_of(overview.releases().cbegin(), overview.releases().cend(),
                                   [](const CardEntry& card) { return card.playable; });
            },
            10000));
        const QList<CardEntry> playlists = overview.playlists();
        QCOMPARE(playlists.size(), 3 + 10);
        QCOMPARE(playlists[0].link, "/playlist?id=pl01");
        QCOMPARE(playlists[3].titleKey, "pages.carousel.hot_new_releases");
        QCOMPARE(playlists[3].descriptionKey, "pages.carousel.hot_new_releases_desc");
        QCOMPARE(playlists.last().titleKey, "pages.carousel.nostalgia");

        const QList<CardEntry> releases = overview.releases();
        const CardEntry& fromService = releases.first();
        QVERIFY(!fromService.playable);
        QVERIFY(fromService.link.startsWith("/album?title="));
        QVERIFY(!fromService.artists.isEmpty());
        QVERIFY(fromService.artists.first().address.startsWith("/artist?name="));
        const CardEntry& fromYtm = releases.last();
        QVERIFY(fromYtm.playable);
        QVERIFY(fromYtm.link.startsWith("/album?id="));

        // An editorial card plays its search, matched against the catalogue.
        rig.stack.loadCatalogue();
        overview.playPlaylist(3 + 4);
        QVERIFY(QTest::qWaitFor([&] { return !rig.player().queue.isEmpty(); }, 10000));
    }

    // Signed out only the editorial cards are left, none of them playable, and no releases.
    void signedOutShowsTheEditorialCardsOnly() {
        LibraryRig rig(*api, {});
        OverviewObject& overview = rig.pages.overview();
        rig.library.open();
        QTest::qWait(200);
        QCOMPARE(overview.playlists().size(), 10);
        QVERIFY(std::none_of(overview.playlists().cbegin(), overview.playlists().cend(),
                             [](const CardEntry& card) { return card.playable; }));
        QVERIFY(overview.releases().isEmpty());
        overview.playPlaylist(0);
        QTest::qWait(200);
        QVERIFY(rig.player().queue.isEmpty());
    }

    // Each failing part stays away on its own: the editorial cards are always there.
    void failuresLeaveTheirPartOut_data() {
        QTest::addColumn<QString>("refused");
        QTest::addColumn<int>("playlists");
        QTest::addColumn<bool>("serviceReleases");
        QTest::addColumn<bool>("ytmReleases");
        QTest::addRow("feed") << "/overview/feed" << 10 << false << true;
        QTest::addRow("explore") << "/ytmusic/explore" << 13 << true << false;
    }
    void failuresLeaveTheirPartOut() {
        QFETCH(QString, refused);
        QFETCH(int, playlists);
        QFETCH(bool, serviceReleases);
        QFETCH(bool, ytmReleases);
        network->refused << refused;
        // A token of its own: the explore cache is shared per token.
        LibraryRig rig(*api, freshAccount(service, refused.section('/', -1)));
        OverviewObject& overview = rig.pages.overview();
        rig.library.open();
        QVERIFY(QTest::qWaitFor([&] { return network->count(refused) > 0; }, 10000));
        QTest::qWait(500);
        QCOMPARE(overview.playlists().size(), playlists);
        const auto has = [&](bool playable) {
            return std::any_of(overview.releases().cbegin(), overview.releases().cend(),
                               [&](const CardEntry& card) { return card.playable == playable; });
        };
        QCOMPARE(has(false), serviceReleases);
        QCOMPARE(has(true), ytmReleases);
    }

    void malformedFeedReadsAsEmpty() {
        const OverviewFeed feed = overviewFeed(
            QJsonDocument::fromJson(R"({"featured_playlists": [1, {"id": "p", "title": "T"}],
                                        "new_releases": {"oops": true}})")
                .object(),
            ApiAddresses("http://127.0.0.1:1"));
        QCOMPARE(feed.playlists.size(), 1);
        QCOMPARE(feed.playlists.first().description, "");
        QVERIFY(feed.releases.isEmpty());
        QVERIFY(
            overviewFeed(QJsonValue(42), ApiAddresses("http://127.0.0.1:1")).playlists.isEmpty());
    }
};

QTEST_GUILESS_MAIN(LibraryTest)

#include "LibraryTest.moc"
