// The search screen: how the three answers merge, and the screen's runs against the real
// substitute service (quiet time, superseded runs, a source that fails, signed out), its
// recent queries, its explore sections and Escape.
#include "CountingNetwork.h"
#include "MemoryPreferences.h"
#include "ServiceFixture.h"
#include "TrackBuilders.h"
#include "api/ApiClient.h"
#include "search/CombinedSearch.h"
#include "search/RecentSearches.h"
#include "search/SearchObject.h"
#include "services/CatalogueService.h"
#include "services/ServiceAccess.h"
#include "services/YtMusicService.h"

#include <QSignalSpy>
#include <QTest>

using namespace zefo;

Q_DECLARE_METATYPE(zefo::YtmTrack)

namespace {

QString ids(const QList<Track>& tracks) {
    QStringList out;
    for (const Track& track : tracks)
        out << track.id;
    return out.join(' ');
}

Track catalogueTrack(const QString& id, const QString& title, const QString& artist, bool stream) {
    Track track = ::track(id).title(title).artist(artist);
    track.source = QStringLiteral("local");
    track.streamUrl = stream ? std::optional<QString>("http://s/" + id) : std::nullopt;
    return track;
}

YtmTrack ytmTrack(const QString& videoId, const QString& title, const QString& artist) {
    YtmTrack track;
    track.videoId = videoId;
    track.title = title;
    track.artist = artist;
    track.streamUrl = "http://yt/" + videoId;
    return track;
}

SearchResults unifiedAnswer() {
    SearchResults unified;
    Track listed = ::track("t7").title("Listed").artist("Someone");
    listed.streamUrl.reset();
    unified.tracks = {listed};
    unified.artists = {{"a1", "Someone", "", ""}};
    unified.albums = {{"al1", "Record", "", 1999, "", ""}};
    unified.playlists = {{"pl1", "Mine", "", 3}};
    unified.users = {{"1", "admin", ""}};
    return unified;
}

bool waitSettled(SearchObject& search) {
    return QTest::qWaitFor([&] { return !search.searching(); }, 10000);
}

} // namespace

class SearchTest : public QObject {
    Q_OBJECT

    ServiceFixture service;
    CountingNetwork* network = nullptr;
    ApiClient* api = nullptr;
    QString token;
    std::unique_ptr<ServiceAccess> access;
    std::unique_ptr<CatalogueService> catalogue;
    std::unique_ptr<YtMusicService> ytmusic;

    struct Screen {
        MemoryPreferences preferences;
        SearchObject search;
        int stepsBack = 0;
        Screen(SearchTest& t)
            : search(*t.access, *t.catalogue, *t.ytmusic, preferences, nullptr, nullptr) {
            search.setStepBack([this] { ++stepsBack; });
            search.accountChanged({!t.token.isEmpty(), !t.token.isEmpty()}, {});
        }
    };

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(service.start(), qPrintable(service.lastError()));
        network = new CountingNetwork;
        api = new ApiClient(ApiAddresses(service.origin()), network);
        access = std::make_unique<ServiceAccess>(*api, [this] { return token; });
        catalogue = std::make_unique<CatalogueService>(*access);
        ytmusic = std::make_unique<YtMusicService>(*access);
    }
    void init() {
        token = service.signInAs("listener");
        QVERIFY(!token.isEmpty());
        network->counts.clear();
        network->refused.clear();
    }
    void cleanupTestCase() {
        ytmusic.reset();
        catalogue.reset();
        access.reset();
        delete api;
        delete network;
    }

    // The merge rules on small answers.
    void merge_data() {
        QTest::addColumn<QList<Track>>("catalogue");
        QTest::addColumn<bool>("withYtm");
        QTest::addColumn<QList<YtmTrack>>("ytm");
        QTest::addColumn<bool>("withUnified");
        QTest::addColumn<QString>("tracks");
        QTest::addColumn<QString>("streams");

        // A YouTube Music track takes the id and stream of its playable catalogue twin, which
        // is not listed again; the other catalogue tracks follow.
        QTest::addRow("playable twin")
            << QList<Track>{catalogueTrack("t1", "Carousel", "Orbit Lane", true),
                            catalogueTrack("t2", "Other", "Orbit Lane", true)}
            << true << QList<YtmTrack>{ytmTrack("vid00000001", "Carousel", "Orbit Lane")} << true
            << "t1 t2"
            << "http://s/t1 http://s/t2";
        // A catalogue result without a stream gives way to its YouTube Music twin.
        QTest::addRow("twin without a stream")
            << QList<Track>{catalogueTrack("t3", "Gravity Letters", "Orbit Lane", false)} << true
            << QList<YtmTrack>{ytmTrack("vid00000002", "Gravity Letters [feat. X]",
                                        "Orbit Lane, X")}
            << true << "ytmusic:vid00000002"
            << "http://yt/vid00000002";
        // YouTube Music failed and the catalogue found nothing: the service's own answer as
        // it is (its tracks cannot play).
        QTest::addRow("only the service's answer")
            << QList<Track>{} << false << QList<YtmTrack>{} << true << "t7"
            << "-";
        // YouTube Music answered without tracks: the merged structure, even if empty.
        QTest::addRow("no tracks anywhere")
            << QList<Track>{} << true << QList<YtmTrack>{} << true << ""
            << "";
        QTest::addRow("nothing answered")
            << QList<Track>{} << false << QList<YtmTrack>{} << false << ""
            << "";
    }
    void merge() {
        QFETCH(QList<Track>, catalogue);
        QFETCH(bool, withYtm);
        QFETCH(QList<YtmTrack>, ytm);
        QFETCH(bool, withUnified);
        QFETCH(QString, tracks);
        QFETCH(QString, streams);
        SearchAnswers answers;
        answers.catalogue = catalogue;
        if (withYtm) {
            answers.ytmusic = YtmSearchResult{};
            answers.ytmusic->tracks = ytm;
        }
        if (withUnified)
            answers.unified = unifiedAnswer();
        const SearchResults merged = mergeSearchAnswers(answers);
        QCOMPARE(ids(merged.tracks), tracks);
        QStringList shown;
        for (const Track& track : merged.tracks)
            shown << track.streamUrl.value_or("-");
        QCOMPARE(shown.join(' '), streams);
        for (const Track& track : merged.tracks)
            QVERIFY(!track.source);
        if (tracks == "t7") { // the service's answer untouched: no links
            QCOMPARE(merged, unifiedAnswer());
        } else if (withUnified) {
            // The other groups: the service's playlists and users; its artists after any of
            // YouTube Music's.
            QCOMPARE(merged.playlists, unifiedAnswer().playlists);
            QCOMPARE(merged.users, unifiedAnswer().users);
            QCOMPARE(merged.artists, unifiedAnswer().artists);
        } else {
            QCOMPARE(merged, SearchResults());
        }
    }

    // YouTube Music artists and albums come first with their links, ids and subtitles.
    void ytmusicArtistsAndAlbums() {
        SearchAnswers answers;
        answers.ytmusic = YtmSearchResult{};
        answers.ytmusic->artists = {{"UC a/b", "Orbit Lane", QString("http://a.svg")}};
        YtmAlbum album;
        album.browseId = "MPREb_1";
        album.title = "Record";
        album.artist = "Orbit Lane";
        album.year = "2011";
        YtmAlbum undated = album;
        undated.browseId = "MPREb_2";
        undated.artist.reset();
        undated.year = "n/a";
        answers.ytmusic->albums = {album, undated};
        answers.unified = unifiedAnswer();
        const SearchResults merged = mergeSearchAnswers(answers);
        QCOMPARE(merged.artists.size(), 2);
        QCOMPARE(merged.artists[0], (SearchArtist{"ytmusic:UC a/b", "Orbit Lane", "http://a.svg",
                                                  "/artist?id=UC%20a%2Fb"}));
        QCOMPARE(merged.artists[1].link, QString());
        QCOMPARE(merged.albums.size(), 3);
        QCOMPARE(merged.albums[0].id, "ytmusic:MPREb_1");
        QCOMPARE(merged.albums[0].year, 2011);
        QCOMPARE(merged.albums[0].subtitle, QString::fromUtf8("Orbit Lane · 2011"));
        QCOMPARE(merged.albums[0].link, "/album?id=MPREb_1");
        QCOMPARE(merged.albums[1].year, 0);
        QCOMPARE(merged.albums[1].subtitle, "n/a");
        QCOMPARE(merged.albums[2].title, "Record");
    }

    // Against the service: YouTube Music first with the catalogue's twins folded in, the
    // unmatched catalogue tracks after; the twin without a stream is gone.
    void searchesTheThreeSources() {
        Screen screen(*this);
        screen.search.open();
        screen.search.setQuery("  orbit ");
        QVERIFY(screen.search.active());
        QVERIFY(waitSettled(screen.search));
        QVERIFY(screen.search.error().isEmpty());
        QCOMPARE(ids(screen.search.results()->tracks),
                 "ytmusic:SfHvjtRaf6m ytmusic:1HT9yg4QWV1 t0012 ytmusic:jGnBrEm9Obj t0014 t0015 "
                 "t0011");
        QCOMPARE(screen.search.tracks()->count(), 7);
        QCOMPARE(screen.search.artists()->entries().first().link,
                 "/artist?id=UCD-rq5KzGt6FGgk1Zvf_gYI");
        QVERIFY(screen.search.showsTracks());
        QVERIFY(!screen.search.nothingFound());
        QCOMPARE(network->count("/catalog/search"), 1);
        QCOMPARE(network->count("/search"), 1);
        QCOMPARE(network->count("/ytmusic/search"), 1);
    }

    // One character shows the discover view and asks nothing; a run starts after 250 ms of
    // quiet, the keystrokes before it cancelled; the earlier results stay while the next waits.
    void quietTimeAndSupersededRuns() {
        Screen screen(*this);
        screen.search.open();
        screen.search.setQuery("o");
        QVERIFY(!screen.search.active());
        QVERIFY(!screen.search.searching());
        screen.search.setQuery("or");
        QVERIFY(screen.search.searching());
        QTest::qWait(100);
        screen.search.setQuery("orb");
        QTest::qWait(180); // 280 ms since the first, 180 since the last keystroke
        QCOMPARE(network->count("/catalog/search"), 0);
        QVERIFY(waitSettled(screen.search));
        QCOMPARE(network->count("/catalog/search"), 1);
        QVERIFY(screen.search.hasResults());

        // A run under way is superseded by the next query: only the newest answer shows.
        screen.search.setQuery("road");
        QVERIFY(screen.search.hasResults()); // kept while the next run waits
        QTest::qWait(SearchObject::kQuietMs + 20);
        screen.search.setQuery("admin");
        QVERIFY(waitSettled(screen.search));
        QCOMPARE(screen.search.users()->count(), 1);
        QTest::qWait(200); // the "road" answer, if it comes late, must not replace it
        QCOMPARE(screen.search.users()->count(), 1);
        QCOMPARE(screen.search.playlists()->count(), 0);

        // Back under two characters: nothing shown, nothing running.
        screen.search.setQuery(" a ");
        QVERIFY(!screen.search.hasResults());
        QVERIFY(!screen.search.searching());
    }

    // A failing YouTube Music search only narrows the results; with an empty catalogue the
    // service's own answer shows as it is.
    void failingSourceNarrowsTheResults() {
        network->refused = {"/ytmusic/search"};
        Screen screen(*this);
        screen.search.open();
        screen.search.setQuery("admin");
        QVERIFY(waitSettled(screen.search));
        QVERIFY(screen.search.error().isEmpty());
        QCOMPARE(screen.search.users()->count(), 1);
        QCOMPARE(screen.search.users()->entries().first().link, "/profile?id=1");
        QVERIFY(!screen.search.nothingFound());

        screen.search.setQuery("orbit");
        QVERIFY(waitSettled(screen.search));
        // The catalogue's tracks as they are, the service's albums without links.
        QCOMPARE(ids(screen.search.results()->tracks), "t0011 t0012 t0013 t0014 t0015");
        QCOMPARE(screen.search.albums()->entries().first().link, QString());
    }

    // The filter narrows the groups; a filter whose group is empty says "Nothing found".
    void filterNarrowsTheGroups() {
        Screen screen(*this);
        screen.search.open();
        screen.search.setQuery("orbit");
        QVERIFY(waitSettled(screen.search));
        screen.search.setFilter(SearchFilter::Users);
        QVERIFY(!screen.search.showsTracks());
        QVERIFY(screen.search.nothingFound());
        screen.search.setFilter(SearchFilter::Artists);
        QVERIFY(screen.search.showsArtists());
        QVERIFY(!screen.search.showsAlbums());
        // The filter stays across queries while the screen is open, not across openings.
        screen.search.setQuery("orbit lane");
        QCOMPARE(screen.search.filter(), SearchFilter::Artists);
        screen.search.close();
        screen.search.open();
        QCOMPARE(screen.search.filter(), SearchFilter::All);
        QCOMPARE(screen.search.query(), QString());
    }

    // Signed out nothing is asked: no results, "Nothing found", no explore data.
    void signedOutAsksNothing() {
        token.clear();
        Screen screen(*this);
        screen.search.open();
        QVERIFY(!screen.search.signedIn());
        QVERIFY(!screen.search.trendingPending());
        screen.search.setQuery("orbit");
        QVERIFY(waitSettled(screen.search));
        QVERIFY(screen.search.hasResults());
        QVERIFY(screen.search.nothingFound());
        QVERIFY(network->counts.isEmpty());
    }

    // A screen that closes before its run starts sends nothing and shows nothing.
    void closingCancelsTheRun() {
        Screen screen(*this);
        screen.search.open();
        screen.search.setQuery("orbit");
        QTest::qWait(SearchObject::kQuietMs / 2);
        screen.search.close();
        QVERIFY(!screen.search.searching());
        QTest::qWait(SearchObject::kQuietMs + 100);
        QVERIFY(!screen.search.hasResults());
        QCOMPARE(network->count("/catalog/search"), 0);
    }

    // Explore data on opening: five trending tracks that keep their own ids and streams, six
    // artists and new releases at most, each linked.
    void exploreSections() {
        Screen screen(*this);
        screen.search.open();
        QVERIFY(screen.search.trendingPending());
        QVERIFY(QTest::qWaitFor([&] { return !screen.search.trendingPending(); }, 10000));
        QCOMPARE(screen.search.trending()->count(), SearchObject::kTrendingShown);
        for (int row = 0; row < screen.search.trending()->count(); ++row)
            QVERIFY(screen.search.trending()
                        ->data(screen.search.trending()->index(row), TrackListModel::TrackIdRole)
                        .toString()
                        .startsWith("ytmusic:"));
        QCOMPARE(screen.search.popularArtists()->count(), SearchObject::kExploreTilesShown);
        QVERIFY(screen.search.popularArtists()->entries().first().link.startsWith("/artist?id="));
        QVERIFY(screen.search.newReleases()->count() <= SearchObject::kExploreTilesShown);
        QVERIFY(screen.search.newReleases()->count() > 0);
        QVERIFY(screen.search.newReleases()->entries().first().link.startsWith("/album?id="));

        // Signing out forgets them.
        screen.search.accountChanged({}, {true, true});
        QCOMPARE(screen.search.trending()->count(), 0);
        QCOMPARE(screen.search.popularArtists()->count(), 0);
    }

    // Recent queries: committed only while searching, newest first, one entry per query
    // whatever its letter case, eight at most, removed and cleared in the store too.
    void recentQueries() {
        Screen screen(*this);
        screen.search.open();
        screen.search.setQuery("o");
        screen.search.commit(); // not a search: not kept
        QVERIFY(screen.search.recent().isEmpty());
        screen.search.setQuery("Orbit");
        screen.search.commit();
        screen.search.setQuery(" orbit ");
        screen.search.commit();
        QCOMPARE(screen.search.recent(), QStringList{"orbit"});
        for (int i = 1; i <= 8; ++i) {
            screen.search.setQuery(QString("query %1").arg(i));
            screen.search.commit();
        }
        QCOMPARE(screen.search.recent().size(), recentsearches::kLimit);
        QCOMPARE(screen.search.recent().first(), "query 8");
        QVERIFY(!screen.search.recent().contains("orbit")); // the ninth pushed it out
        QCOMPARE(recentsearches::read(screen.preferences), screen.search.recent());

        screen.search.removeRecent("query 8");
        QCOMPARE(screen.search.recent().first(), "query 7");
        QCOMPARE(recentsearches::read(screen.preferences).first(), "query 7");
        screen.search.clearRecent();
        QVERIFY(recentsearches::read(screen.preferences).isEmpty());
    }

    void storedRecentQueries_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("read");
        QTest::addRow("an object") << R"({"a":1})" << QStringList{};
        QTest::addRow("not JSON") << "orbit" << QStringList{};
        QTest::addRow("entries that are not text")
            << R"(["a", 1, null, "b"])" << QStringList{"a", "b"};
        QTest::addRow("a list") << R"(["orbit","road"])" << QStringList{"orbit", "road"};
    }
    void storedRecentQueries() {
        QFETCH(QString, stored);
        QFETCH(QStringList, read);
        MemoryPreferences preferences;
        preferences.set(recentsearches::kKey, stored);
        QCOMPARE(recentsearches::read(preferences), read);
    }

    // Escape steps back once the event is done; a second one replaces the first; leaving
    // the screen cancels it.
    void escapeStepsBack() {
        Screen screen(*this);
        screen.search.open();
        screen.search.escape();
        screen.search.escape();
        QCOMPARE(screen.stepsBack, 0);
        QTRY_COMPARE(screen.stepsBack, 1);
        QTest::qWait(20);
        QCOMPARE(screen.stepsBack, 1);

        screen.search.escape();
        screen.search.close();
        QTest::qWait(20);
        QCOMPARE(screen.stepsBack, 1);
    }
};

QTEST_GUILESS_MAIN(SearchTest)
#include "SearchTest.moc"
