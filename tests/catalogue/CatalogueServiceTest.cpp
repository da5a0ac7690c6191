// The catalogue services and stores against the real substitute service: likes with their
// shared load and rollback, the catalogue store, the explore cache and reference resolution.
#include "services/CatalogueService.h"
#include "CountingNetwork.h"
#include "ServiceFixture.h"
#include "account/CatalogueAccountWiring.h"
#include "api/ApiClient.h"
#include "api/ApiError.h"
#include "prefs/Preferences.h"
#include "resolve/References.h"
#include "services/LibraryService.h"
#include "services/YtMusicService.h"
#include "store/SharedResult.h"
#include "stores/CatalogueStore.h"
#include "stores/LikesStore.h"
#include "stores/WaveSettingsStore.h"

#include <QCoro/QCoroFuture>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTest>

using namespace zefo;

namespace {

// Turns the event loop until the future finishes, for ten seconds at most, and returns false when
// time runs out. A future that ended in an exception counts as settled too, so a test that cares
// about the outcome must still call result() or look at the store.
template <class T> bool settled(const QFuture<T>& future) {
    return QTest::qWaitFor([&] { return future.isFinished(); }, 10000);
}

QStringList ids(const QList<Track>& tracks) {
    QStringList result;
    for (const Track& track : tracks)
        result << track.id;
    return result;
}

} // namespace

class CatalogueServiceTest : public QObject {
    Q_OBJECT

    ServiceFixture service;
    CountingNetwork* network = nullptr;
    ApiClient* api = nullptr;
    // The access object reads this through a lambda at the time it needs it, so assigning a new
    // value in the middle of a test changes what the stores and services already built on it will
    // use.
    QString token;
    std::unique_ptr<ServiceAccess> access;

    // Asks the service through the fixture and not through the counting network, so checking the
    // likes this way leaves the request counts alone.
    QStringList likedOnService() {
        QStringList result;
        for (const QJsonValue& item : service.get("/library/likes", token).at("items").toArray())
            result << item.toObject().value("id").toString();
        return result;
    }

private Q_SLOTS:
    void initTestCase() {
        // The service has to be up first, because the client is built from its origin. The client
        // then takes the network, and the access object refers to the client.
        QVERIFY2(service.start(), qPrintable(service.lastError()));
        network = new CountingNetwork;
        api = new ApiClient(ApiAddresses(service.origin()), network);
        access = std::make_unique<ServiceAccess>(*api, [this] { return token; });
    }
    void init() {
        // Qt Test calls this before every test function and every data row. Each gets a fresh
        // token, which undoes a revoked or cleared one left by the test before, and counts that
        // start from zero.
        token = service.signInAs("listener");
        QVERIFY(!token.isEmpty());
        network->counts.clear();
    }
    void cleanupTestCase() {
        // Torn down in the reverse order of building: the access object refers to the client, and
        // the client uses the network.
        access.reset();
        delete api;
        delete network;
    }

    void likesLoadIsSharedByAllCallers() {
        LibraryService library(*access);
        LikesStore likes(*access, library);
        // Liked behind the store's back, straight on the service, so the store can only learn of
        // it by loading.
        QVERIFY(service.post("/library/likes", {{"track_id", "t0003"}}, token).status == 201);
        const QFuture<void> first = likes.load();
        // The flag is up as soon as load() returns, before any reply could arrive. That is what
        // lets the next callers join the running load.
        QVERIFY(likes.state().isLoading);
        const QFuture<void> second = likes.load();
        const QFuture<void> forced = likes.load(true);
        QVERIFY(settled(first) && settled(second) && settled(forced));
        // Three calls, one request: even a forced load joins the one in flight instead of sending
        // its own.
        QCOMPARE(network->count("/library/likes"), 1);
        QVERIFY(likes.state().isLoaded && !likes.state().isLoading);
        QVERIFY(likes.isLiked("t0003"));
        QCOMPARE(ids(likes.state().tracks), likedOnService());
        QCOMPARE(likes.state().tracks.first().source, QStringLiteral("local"));

        QVERIFY(settled(likes.load())); // loaded: nothing asked
        QCOMPARE(network->count("/library/likes"), 1);
        // With nothing in flight, forcing does ask again although the likes are loaded.
        QVERIFY(settled(likes.load(true)));
        QCOMPARE(network->count("/library/likes"), 2);
    }

    void likesLoadWithoutTokenOrRefusedKeepsLists() {
        LibraryService library(*access);
        LikesStore likes(*access, library);
        QVERIFY(settled(likes.load()));
        const LikesState loaded = likes.state();
        QVERIFY(loaded.isLoaded);
        // A token is present, so the request does go out and the service refuses it. The lists
        // stay as they were, but isLoaded drops, so they no longer pass for up to date.
        token = QStringLiteral("not-a-token");
        QVERIFY(settled(likes.load(true)));
        QCOMPARE(likes.state().tracks, loaded.tracks);
        QVERIFY(!likes.state().isLoaded && !likes.state().isLoading);
        token.clear();
        QVERIFY(likes.load(true).isFinished()); // no token: nothing happens
        // The first load and the refused one. The call with the empty token returned a finished
        // future and sent nothing.
        QCOMPARE(network->count("/library/likes"), 2);
    }

    void toggleLikesAndUnlikesOnTheService() {
        LibraryService library(*access);
        LikesStore likes(*access, library);
        QVERIFY(settled(likes.load()));
        Track track;
        // No source is set on this track; the store fills it in, and the checks below expect the
        // one that matches the prefix of the id.
        track.id = QStringLiteral("yandex:777");
        track.title = QStringLiteral("Гроза");
        track.artist = QStringLiteral("Лесная Почта");
        track.durationSeconds = 181.4;
        track.streamUrl = QStringLiteral("https://yandex.example/777.mp3");
        const QFuture<void> liking = likes.toggle(track);
        // Published before the service answers.
        QVERIFY(likes.isLiked(track.id));
        // A new like goes to the head of the list, without waiting for the answer.
        QCOMPARE(likes.state().tracks.first().source, QStringLiteral("yandex"));
        QVERIFY(settled(liking));
        QVERIFY(likedOnService().contains(track.id));
        // The service lists the newest like first as well, so the track just liked is item 0.
        const QJsonObject stored = service.get("/library/likes", token).at("items.0").toObject();
        QCOMPARE(stored.value("source").toString(), QStringLiteral("yandex"));
        QCOMPARE(stored.value("title").toString(), QStringLiteral("Гроза"));

        // The same call on a liked track takes the like back, in the store and on the service.
        QVERIFY(settled(likes.toggle(track)));
        QVERIFY(!likes.isLiked(track.id));
        QVERIFY(!likedOnService().contains(track.id));
    }

    void refusedToggleRestoresTheSnapshot() {
        LibraryService library(*access);
        LikesStore likes(*access, library);
        // The order of the two posts matters: the newest like comes first, so t0005 pushes t0004
        // off the head. A rollback that simply put a track back at the top would then be noticed.
        QVERIFY(service.post("/library/likes", {{"track_id", "t0004"}}, token).status == 201);
        QVERIFY(service.post("/library/likes", {{"track_id", "t0005"}}, token).status == 201);
        QVERIFY(settled(likes.load(true)));
        const LikesState before = likes.state();
        const qsizetype position = ids(before.tracks).indexOf("t0004");
        QVERIFY(position > 0);

        // A catalogue id the service does not know: the like is refused with 404.
        Track unknown;
        unknown.id = QStringLiteral("no-such-track");
        unknown.title = QStringLiteral("Ghost");
        const QFuture<void> liking = likes.toggle(unknown);
        // The like shows at once even though it is about to be refused; only the answer takes it
        // back.
        QVERIFY(likes.isLiked("no-such-track"));
        QVERIFY(settled(liking));
        QCOMPARE(likes.state().tracks, before.tracks);
        // Tracks and ids are kept side by side in the state, so the rollback has to restore both,
        // or isLiked() would disagree with the list.
        QCOMPARE(likes.state().likedIds, before.likedIds);

        // An unlike refused (the token is no longer accepted) puts the track back in place.
        const Track liked = before.tracks.at(position);
        token = QStringLiteral("revoked");
        const QFuture<void> unliking = likes.toggle(liked);
        QVERIFY(!likes.isLiked("t0004"));
        QVERIFY(settled(unliking));
        QCOMPARE(ids(likes.state().tracks).indexOf("t0004"), position);
        QCOMPARE(likes.state().tracks, before.tracks);
    }

    void catalogueStoreLoadsAndReportsFailures() {
        QTemporaryDir dir;
        // The settings live in a temporary folder, so the test starts without stored ones. The
        // folder is declared first and therefore outlives the preferences that use it.
        FilePreferences preferences(dir.filePath("prefs.ini"));
        WaveSettingsStore wave(preferences);
        wave.setLanguage(QStringLiteral("russian"));
        CatalogueService catalogue(*access);
        YtMusicService ytmusic(*access);
        CatalogueStore store(*access, catalogue, ytmusic, wave);

        // All three start before the event loop turns. The forced load joins the first, hence a
        // single request for the tracks, while discover has a load and flags of its own.
        const QFuture<void> load = store.load();
        const QFuture<void> again = store.load(true);
        const QFuture<void> discover = store.loadDiscover();
        QVERIFY(settled(load) && settled(again) && settled(discover));
        QCOMPARE(network->count("/catalog/tracks"), 1);
        QVERIFY(store.state().isLoaded && !store.state().error);
        QVERIFY(!store.state().tracks.isEmpty() && store.state().tracks.size() <= 100);
        // Stream addresses arrive in the state as absolute ones on the service's origin.
        QVERIFY(store.state().tracks.first().streamUrl->startsWith(service.origin()));
        QVERIFY(store.state().isDiscoverLoaded);
        QVERIFY(!store.state().discover.isEmpty());
        // Discover is filled from the wave feed; the other discover path is asked only when that
        // fails, which the count further down confirms.
        QCOMPARE(network->count("/wave/feed"), 1);
        QVERIFY(store.state().discover.first().id.startsWith("ytmusic:"));

        token = QStringLiteral("revoked");
        QVERIFY(settled(store.load(true)));
        // A failed reload keeps the tracks on show and reports the error beside them, but isLoaded
        // drops.
        QVERIFY(!store.state().isLoaded && !store.state().tracks.isEmpty());
        QVERIFY(store.state().error);
        QVERIFY(!store.state().error->isEmpty());
        QVERIFY(settled(store.loadDiscover(true)));
        // Both the feed and its fallback were refused.
        QCOMPARE(network->count("/catalog/discover"), 1);
        QVERIFY(store.state().discoverError && !store.state().isDiscoverLoaded);
    }

    void accountWiringLoadsOnActivationAndClearsOnSignOut() {
        QTemporaryDir dir;
        FilePreferences preferences(dir.filePath("prefs.ini"));
        WaveSettingsStore wave(preferences);
        CatalogueService catalogue(*access);
        YtMusicService ytmusic(*access);
        LibraryService library(*access);
        CatalogueStore store(*access, catalogue, ytmusic, wave);
        LikesStore likes(*access, library);
        CatalogueAccountWiring wiring(store, likes);

        // The first argument is the account as it is now, the second as it was before; the flags
        // are signed in and active. Signing in alone must not start any load.
        wiring.accountChanged({true, false}, {}); // signed in, not yet active
        QVERIFY(!store.state().isLoading && !likes.state().isLoading);
        // Only the step from inactive to active starts the loads, and they are under way by the
        // time the call returns.
        wiring.accountChanged({true, true}, {true, false});
        QVERIFY(store.state().isLoading && store.state().isDiscoverLoading);
        QVERIFY(QTest::qWaitFor([&] {
            return store.state().isLoaded && store.state().isDiscoverLoaded &&
                   likes.state().isLoaded;
        }));
        // Completing a sign-in reloads the likes although they are loaded already, which makes the
        // second request.
        wiring.signInCompleted();
        QVERIFY(QTest::qWaitFor([&] { return !likes.state().isLoading; }));
        QCOMPARE(network->count("/library/likes"), 2);

        token.clear();
        // The likes belong to the account, so they are emptied during this call, with no waiting.
        wiring.accountChanged({}, {true, true});
        QVERIFY(likes.state().tracks.isEmpty() && !likes.state().isLoaded);
        QVERIFY(store.state().isLoaded); // the catalogue stays
    }

    void exploreIsSharedForTenMinutesAndDroppedOnFailure() {
        // The cache's clock is this variable, captured by reference: time stands still until the
        // test moves it, so the ten minutes need no waiting.
        qint64 now = 1'000'000;
        YtMusicService ytmusic(*access, [&now] { return now; });
        const QFuture<ExploreFeed> first = ytmusic.explore();
        const QFuture<ExploreFeed> second = ytmusic.explore();
        QVERIFY(settled(first) && settled(second));
        QCOMPARE(network->count("/ytmusic/explore"), 1);
        QVERIFY(!first.result().trending.isEmpty());
        QCOMPARE(second.result().trending.size(), first.result().trending.size());

        // One millisecond short of the lifetime the feed still comes from the cache. The next step
        // lands exactly on the lifetime, and that already counts as expired.
        now += ExploreCache::kLifetimeMs - 1;
        QVERIFY(settled(ytmusic.explore()));
        QCOMPARE(network->count("/ytmusic/explore"), 1);
        now += 1;
        QVERIFY(settled(ytmusic.explore()));
        QCOMPARE(network->count("/ytmusic/explore"), 2);

        // The clock has not moved since the last request, so the entry is still young; it is the
        // changed token that makes the cache ask again.
        token = QStringLiteral("revoked"); // a new token asks again, and is refused
        const QFuture<ExploreFeed> refused = ytmusic.explore();
        // Callers share a failure just as they share a feed: one request, and both futures throw
        // when their result is read.
        const QFuture<ExploreFeed> sharing = ytmusic.explore();
        QVERIFY(settled(refused) && settled(sharing));
        QCOMPARE(network->count("/ytmusic/explore"), 3);
        QVERIFY_THROWS_EXCEPTION(ApiError, refused.result());
        QVERIFY_THROWS_EXCEPTION(ApiError, sharing.result());
        QVERIFY(settled(ytmusic.explore())); // the failed entry was dropped
        QCOMPARE(network->count("/ytmusic/explore"), 4);
    }

    void resolveArtist_data() {
        // A reference takes one of three forms: "name:" and a name, "track:" with an id, a line
        // break and a name that may be empty, or a bare browse id.
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("name"); // empty: fails with the error text below
        QTest::addColumn<QString>("error");
        QTest::addRow("by name") << "name:Lantern Hall"
                                 << "Lantern Hall"
                                 << "";
        QTest::addRow("by name, other case and spacing") << "name:  lantern   HALL "
                                                         << "Lantern Hall"
                                                         << "";
        QTest::addRow("by name, Cyrillic") << "name:лесная почта"
                                           << "Лесная Почта"
                                           << "";
        // The given name picks one of the track's credited artists. Mira Vale is not the first of
        // them, as the next row shows.
        QTest::addRow("track, named artist") << "track:TUR9Uqq5OM4\nMira Vale"
                                             << "Mira Vale"
                                             << "";
        QTest::addRow("track, first artist") << "track:TUR9Uqq5OM4\n"
                                             << "Lantern Hall"
                                             << "";
        // When the track cannot be found, the name on the second line is searched instead, so an
        // outdated id can still lead to the artist.
        QTest::addRow("unknown track, by the given name") << "track:zzzzzzzzzzz\nKite Republic"
                                                          << "Kite Republic"
                                                          << "";
        QTest::addRow("unknown track and no name") << "track:zzzzzzzzzzz\n"
                                                   << ""
                                                   << "artist not found";
        QTest::addRow("nobody by that name") << "name:Nobody Here At All"
                                             << ""
                                             << "artist not found";
        QTest::addRow("browse id") << "UC3cm80N-YNIlhemCEEchJHi"
                                   << "Lantern Hall"
                                   << "";
        QTest::addRow("unknown browse id") << "UCnope"
                                           << ""
                                           << "Artist not found";
    }
    void resolveArtist() {
        QFETCH(QString, reference);
        QFETCH(QString, name);
        QFETCH(QString, error);
        YtMusicService ytmusic(*access);
        try {
            const QFuture<YtmArtistPage> resolving =
                shareTask(zefo::resolveArtist(ytmusic, reference));
            QVERIFY(settled(resolving));
            // Rethrows whatever the resolving failed with. In a row that expects a failure, a page
            // found after all is caught by the name comparison, as its name is not empty.
            const YtmArtistPage page = resolving.result();
            QCOMPARE(page.name, name);
            QVERIFY(!page.browseId.isEmpty());
        } catch (const std::exception& failure) {
            QVERIFY2(name.isEmpty(), failure.what());
            // Compared without regard to case, since the expected texts differ in it: the row with
            // the unknown browse id has a capital letter.
            QCOMPARE(QString::fromUtf8(failure.what()).toLower(), error.toLower());
        }
    }

    void resolveAlbum_data() {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("title");
        // The lines are track id, title and artist. Both texts are empty here, so the album can
        // only come from the track itself.
        QTest::addRow("track with album id") << "track:TUR9Uqq5OM4\n\n"
                                             << "Night Signals";
        QTest::addRow("title alone takes the first title match") << "album:Night Signals\n"
                                                                 << "Night Signals";
        QTest::addRow("credited artist") << "album:night signals\nLANTERN HALL"
                                         << "Night Signals";
        // Part of the artist's name is enough: "lantern" matches Lantern Hall.
        QTest::addRow("artist text contains the artist") << "album:Night Signals\nlantern"
                                                         << "Night Signals";
        QTest::addRow("unknown track, by the given title")
            << "track:zzzzzzzzzzz\nNight Signals\nLantern Hall"
            << "Night Signals";
        // A title match is not enough once an artist is given: no album is better than somebody
        // else's.
        QTest::addRow("another artist's album") << "album:Night Signals\nSaffron Avenue"
                                                << "";
        // The track is unknown and there is no title to fall back on, so the result is not found.
        QTest::addRow("nothing to search") << "track:zzzzzzzzzzz\n\n"
                                           << "";
    }
    void resolveAlbum() {
        QFETCH(QString, reference);
        QFETCH(QString, title);
        YtMusicService ytmusic(*access);
        try {
            const QFuture<YtmAlbumPage> resolving =
                shareTask(zefo::resolveAlbum(ytmusic, reference));
            QVERIFY(settled(resolving));
            const YtmAlbumPage page = resolving.result();
            QCOMPARE(page.title, title);
            QVERIFY(!page.tracks.isEmpty());
        } catch (const NotFoundError& failure) {
            QVERIFY2(title.isEmpty(), failure.what());
            // The text is compared exactly here, unlike in the artist test, and a failure of
            // another type is not caught at all.
            QCOMPARE(QString::fromUtf8(failure.what()), QStringLiteral("album not found"));
        }
    }
};

QTEST_GUILESS_MAIN(CatalogueServiceTest)
#include "CatalogueServiceTest.moc"
