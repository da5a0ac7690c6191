// The album, artist and playlist pages against the real substitute service: each follows its
// route and the token, resolves every route form to the same page, matches against the
// catalogue, hands only playable tracks to the player, and drops answers it no longer wants.
#include "CountingNetwork.h"
#include "PagesStack.h"
#include "ServiceFixture.h"
#include "pages/CataloguePages.h"
#include "player/PlayerTrackPlayer.h"
#include "shell/NavigationHistory.h"

#include <QTest>

using namespace zefo;

namespace {

// The track credits Lantern Hall first and Mira Vale as well, which lets one id serve the album
// route and both kinds of artist route.
const QString kVideoOnNightSignals = QStringLiteral("TUR9Uqq5OM4"); // Night Drive, Lantern Hall

// One client's worth of what the pages stand on, over the service, signed in as `token`.
struct PagesRig {
    // Members are built from top to bottom and destroyed the other way round. The token comes
    // first because the stack reads it, the pages last because they refer to everything above
    // them.
    QString token;
    NavigationHistory history;
    PagesStack stack;
    PlayerTrackPlayer trackPlayer{stack.player.store};
    CataloguePages pages{
        history,         stack.access, stack.ytmusic, stack.library, stack.catalogueService,
        stack.catalogue, stack.likes,  trackPlayer};

    // The stack's lambda holds this rig's address, so a rig must stay where it was built and
    // cannot be copied or moved.
    PagesRig(ApiClient& api, QString signedInToken)
        : token(std::move(signedInToken))
        , stack(api, [this] { return token; }) {
        // Changing the token does not reach the pages by itself, so they are told about the one
        // they start with, as signIn() does later.
        pages.tokenChanged();
    }

    DetailPageObject& page(const QString& address) {
        const QString path = parseAddress(address).path;
        // Compares the path only, without the parameters. Any path that is neither the album's nor
        // the artist's gives the playlist page.
        if (path == AlbumPageObject::kPath)
            return pages.album();
        if (path == ArtistPageObject::kPath)
            return pages.artist();
        return pages.playlist();
    }
    // Routes to `address` and waits until its page has settled.
    bool open(const QString& address) {
        history.route(address);
        DetailPageObject& shown = page(address);
        // Settled means any view but Loading, so true also covers a failed or signed-out page and
        // the caller has to check which it got. An address without parameters stays in Loading and
        // would use up the whole ten seconds.
        return QTest::qWaitFor([&] { return shown.view() != PageView::Loading; }, 10000);
    }
    void signIn(const QString& newToken) {
        // The new token must be in place before the pages hear of it, because loads started by
        // that call already use it.
        token = newToken;
        pages.tokenChanged();
    }
};

QStringList ids(const QList<Track>& tracks) {
    QStringList result;
    for (const Track& track : tracks)
        result << track.id;
    return result;
}

} // namespace

class DetailPagesTest : public QObject {
    Q_OBJECT

    ServiceFixture service;
    CountingNetwork* network = nullptr;
    ApiClient* api = nullptr;
    QString token;
    // Replies finished on the counting network, to be set against the requests it has counted.
    int finished = 0;

    int requestsUnder(const QString& prefix) const {
        // Adds up the requests of all paths that begin with the prefix, so the ids at the end of a
        // path need not be known.
        int total = 0;
        for (auto it = network->counts.cbegin(); it != network->counts.cend(); ++it)
            total += it.key().startsWith(prefix) ? it.value() : 0;
        return total;
    }
    // Every path begins with a slash, so this is the total.
    int requests() const { return requestsUnder(QStringLiteral("/")); }
    // Every request made so far has been answered.
    bool quiet() {
        // Compares two running totals, which only works as long as no test clears the network's
        // counts. Equality says that the replies are in, not that the pages have dealt with them,
        // so callers wait a little longer before they look.
        return QTest::qWaitFor([&] { return finished == requests(); }, 10000);
    }
    QString albumId(const QString& query) {
        // Looks up the id of the best match through the fixture, so the expected value comes from
        // the service itself and the query does not show up in the counts.
        return service.get("/ytmusic/search?q=" + QUrl::toPercentEncoding(query), token)
            .at("albums.0.browse_id")
            .toString();
    }
    QString artistId(const QString& query) {
        return service.get("/ytmusic/search?q=" + QUrl::toPercentEncoding(query), token)
            .at("artists.0.browse_id")
            .toString();
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(service.start(), qPrintable(service.lastError()));
        network = new CountingNetwork;
        // Connected before the client exists, so no reply can finish uncounted.
        connect(network, &QNetworkAccessManager::finished, this, [this] { ++finished; });
        api = new ApiClient(ApiAddresses(service.origin()), network);
        // One token serves all tests here; those that need another one give it to their own rig.
        token = service.signInAs("listener");
        QVERIFY(!token.isEmpty());
    }
    void cleanupTestCase() {
        delete api;
        delete network;
    }

    void everyAlbumRouteFormOpensTheSameAlbum_data() {
        QTest::addColumn<QString>("address");
        // Qt Test calls data functions after initTestCase(), so the service is already there to be
        // asked for the id.
        const QString id = albumId("Night Signals Lantern Hall");
        QVERIFY(!id.isEmpty());
        QTest::addRow("id") << "/album?id=" + QString::fromLatin1(QUrl::toPercentEncoding(id));
        // A known track decides the album, even against a title that names something else.
        QTest::addRow("track, whatever the title says")
            << "/album?track=" + kVideoOnNightSignals + "&title=Something+Else";
        // Only when the track is unknown do title and artist take over. The plus signs in an
        // address stand for spaces.
        QTest::addRow("unknown track, title and artist")
            << "/album?track=zzzzzzzzzzz&title=Night+Signals&artist=Lantern+Hall";
        QTest::addRow("title and artist") << "/album?title=night+signals&artist=LANTERN+HALL";
        QTest::addRow("title alone") << "/album?title=Night+Signals";
    }
    void everyAlbumRouteFormOpensTheSameAlbum() {
        QFETCH(QString, address);
        PagesRig rig(*api, token);
        QVERIFY(rig.open(address));
        AlbumPageObject& album = rig.pages.album();
        QCOMPARE(album.view(), PageView::Ready);
        QCOMPARE(album.title(), QStringLiteral("Night Signals"));
        // The title alone could belong to another album, so the id is compared as well: every form
        // must end at the same one.
        QCOMPARE(album.load().data()->browseId, albumId("Night Signals Lantern Hall"));
        QVERIFY(album.coverUrl().startsWith(service.origin()));
        QCOMPARE(album.year(), QStringLiteral("2021"));
        QCOMPARE(album.artistLinks().size(), 1);
        QCOMPARE(album.artistLinks().first().name, QStringLiteral("Lantern Hall"));
        QVERIFY(album.artistLinks().first().address.startsWith("/artist?id=UC"));
        QVERIFY(album.tracks()->count() > 3);
        QVERIFY(album.canPlay());
    }

    void everyArtistRouteFormOpensItsArtist_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("name"); // empty: the load fails
        QTest::addRow("id") << "/artist?id=" + artistId("Orbit Lane") << "Orbit Lane";
        QTest::addRow("name") << "/artist?name=Orbit+Lane"
                              << "Orbit Lane";
        // The name chooses among the artists the track credits; without it, in the next row, the
        // first one is taken.
        QTest::addRow("track and a credited name")
            << "/artist?track=" + kVideoOnNightSignals + "&name=Mira+Vale"
            << "Mira Vale";
        QTest::addRow("track alone: its first artist")
            << "/artist?track=" + kVideoOnNightSignals << "Lantern Hall";
        QTest::addRow("nobody by that name") << "/artist?name=Nobody+Here+At+All"
                                             << "";
        QTest::addRow("unknown id") << "/artist?id=UCnobody"
                                    << "";
    }
    void everyArtistRouteFormOpensItsArtist() {
        QFETCH(QString, address);
        QFETCH(QString, name);
        PagesRig rig(*api, token);
        QVERIFY(rig.open(address));
        ArtistPageObject& artist = rig.pages.artist();
        if (name.isEmpty()) {
            // A failed load leaves nothing half filled: neither a title nor any tracks.
            QCOMPARE(artist.view(), PageView::Failed);
            QVERIFY(artist.title().isEmpty());
            QCOMPARE(artist.tracks()->count(), 0);
            return;
        }
        QCOMPARE(artist.view(), PageView::Ready);
        QCOMPARE(artist.title(), name);
        QVERIFY(!artist.description().isEmpty());
        QVERIFY(artist.coverUrl().startsWith(service.origin()));
        QVERIFY(artist.tracks()->count() > 0);
        QVERIFY(!artist.albums().isEmpty());
        QVERIFY(artist.albums().first().link.startsWith("/album?id=MPREb_"));
        QVERIFY(!artist.albums().first().subtitle.isEmpty()); // the year
    }

    void anArtistByNameIsSearchedWithLimitFive() {
        PagesRig rig(*api, token);
        // The network is shared by all tests and keeps every address, so earlier searches are
        // dropped first. The counts stay, because quiet() relies on them.
        network->urls.clear();
        QVERIFY(rig.open("/artist?name=Orbit+Lane"));
        QStringList searches;
        for (const QUrl& url : network->urls) {
            if (url.path() == "/ytmusic/search")
                searches << url.query(QUrl::FullyDecoded);
        }
        // Comparing the whole list also proves that there was a single search. The query is
        // decoded, so the space appears as itself.
        QCOMPARE(searches, QStringList{"q=Orbit Lane&limit=5"});
    }

    void albumWithoutParametersShowsPlaceholdersAndSendsNothing() {
        PagesRig rig(*api, token);
        const int before = requests();
        rig.history.route("/album");
        // Time for a request to show up, if one were going to be sent.
        QTest::qWait(200);
        QCOMPARE(requests(), before);
        QCOMPARE(rig.pages.album().view(), PageView::Loading);
        // The view says Loading because the page shows placeholders, while no load is under way.
        // The two are separate things: the view alone does not tell whether a request is running.
        QVERIFY(!rig.pages.album().load().isLoading());
        QCOMPARE(rig.pages.playlist().view(), PageView::Loading);
        rig.history.route("/playlist");
        QTest::qWait(100);
        QCOMPARE(requests(), before);
    }

    void aCatalogueTwinPlaysUnderTheCatalogueIdAndStream() {
        PagesRig rig(*api, token);
        // The catalogue has to be there before the rows are matched, or they would keep their
        // bridge ids and there would be no twin.
        QVERIFY(rig.stack.loadCatalogue());
        QVERIFY(rig.open("/album?title=Night+Signals&artist=Lantern+Hall"));
        const QList<Track> rows = rig.pages.album().tracks()->tracks();
        // A row that was matched carries its catalogue id, which lacks the prefix of the bridge's
        // own ids.
        const auto twin = std::find_if(rows.begin(), rows.end(), [](const Track& track) {
            return !track.id.startsWith("ytmusic:");
        });
        QVERIFY(twin != rows.end());
        QCOMPARE(*twin->streamUrl, service.origin() + "/media/tracks/" + twin->id + "/source");

        rig.pages.album().playAll();
        const PlayerState& played = rig.stack.player.store.state();
        QStringList playable;
        // The queue is expected to hold just the rows with a stream, in the page's order, and
        // playing starts at the first of them.
        for (const Track& track : rows) {
            if (track.streamUrl)
                playable << track.id;
        }
        QVERIFY(playable.size() < rows.size() || !playable.isEmpty());
        QCOMPARE(ids(played.queue), playable);
        QVERIFY(played.track.has_value());
        QCOMPARE(played.track->id, playable.first());
        // The queue has been found equal to this list, so a position in the one is valid in the
        // other.
        const Track& queued = played.queue.at(playable.indexOf(twin->id));
        QCOMPARE(queued.streamUrl, twin->streamUrl);
        QVERIFY(!queued.source); // short player copies
    }

    void anAlbumWithNothingPlayableCannotPlay() {
        PagesRig rig(*api, token);
        QVERIFY(rig.open("/album?title=First+Demos&artist=Hollow+Pines"));
        AlbumPageObject& album = rig.pages.album();
        QCOMPARE(album.view(), PageView::Ready);
        QCOMPARE(album.tracks()->count(), 3);
        for (int row = 0; row < album.tracks()->count(); ++row)
            QVERIFY(!album.tracks()->isPlayable(row));
        QVERIFY(!album.canPlay());
        // Called although the page says it cannot play: it must do nothing then, and neither set a
        // track nor fill the queue.
        album.playAll();
        QVERIFY(!rig.stack.player.store.state().track);
        QVERIFY(rig.stack.player.store.state().queue.isEmpty());
    }

    void playlists_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("ownCover");
        QTest::addRow("own playlist: the first track's cover") << "pl04" << 6 << false;
        // A count of -1 means that the number of tracks is not checked for this row.
        QTest::addRow("featured playlist: its own cover") << "pl01" << -1 << true;
        QTest::addRow("empty playlist, no cover at all") << "pl06" << 0 << false;
    }
    void playlists() {
        QFETCH(QString, id);
        QFETCH(int, count);
        QFETCH(bool, ownCover);
        PagesRig rig(*api, token);
        QVERIFY(rig.open("/playlist?id=" + id));
        PlaylistPageObject& playlist = rig.pages.playlist();
        QCOMPARE(playlist.view(), PageView::Ready);
        // Fetched a second time through the fixture, as the measure for what the page shows.
        const QJsonObject sent = service.get("/library/playlists/" + id, token).object();
        QCOMPARE(playlist.title(), sent["title"].toString());
        QCOMPARE(playlist.description(), sent["description"].toString());
        const QList<Track> rows = playlist.tracks()->tracks();
        if (count >= 0)
            QCOMPARE(rows.size(), count);
        // The ids joined into one string compare content and order in a single step.
        QCOMPARE(ids(rows).join(' '), [&] {
            QStringList sentIds;
            for (const QJsonValue& track : sent["tracks"].toArray())
                sentIds << track["id"].toString();
            return sentIds.join(' ');
        }());
        // Three cases: a featured playlist shows the cover it was sent with, an empty one of the
        // user's shows none, and otherwise the first track lends its cover.
        const QString expectedCover = ownCover         ? sent["cover_url"].toString()
                                      : rows.isEmpty() ? QString()
                                                       : *rows.first().coverUrl;
        QCOMPARE(playlist.coverUrl(), expectedCover);
        // For an own playlist with tracks the cover on show must differ from the one the service
        // sent; otherwise the comparison above could pass without the first track having been
        // used.
        QVERIFY(ownCover || playlist.coverUrl() != sent["cover_url"].toString() || rows.isEmpty());
        QCOMPARE(playlist.canPlay(), !rows.isEmpty());
    }

    void signedOutPagesShowTheSignInTextAndLoadOnSignIn_data() {
        QTest::addColumn<QString>("address");
        QTest::addRow("album") << "/album?title=Night+Signals";
        QTest::addRow("artist") << "/artist?name=Orbit+Lane";
        QTest::addRow("playlist") << "/playlist?id=pl04";
    }
    void signedOutPagesShowTheSignInTextAndLoadOnSignIn() {
        QFETCH(QString, address);
        // Starts with an empty token, so the page knows its address but may not ask for anything
        // yet.
        PagesRig rig(*api, QString());
        const int before = requests();
        rig.history.route(address);
        DetailPageObject& page = rig.page(address);
        QTest::qWait(100);
        QCOMPARE(page.view(), PageView::SignedOut);
        QCOMPARE(requests(), before);

        rig.signIn(token);
        // The sign-in alone starts the load: the page still has the address it was routed to, and
        // no second route is needed.
        QCOMPARE(page.view(), PageView::Loading);
        QVERIFY(QTest::qWaitFor([&] { return page.view() == PageView::Ready; }, 10000));
        QVERIFY(!page.title().isEmpty());

        rig.signIn(QString()); // signing out empties the page at once
        QCOMPARE(page.view(), PageView::SignedOut);
        QCOMPARE(page.tracks()->count(), 0);
        QVERIFY(page.title().isEmpty());
    }

    void aRefusedTokenEndsInTheFailedState() {
        // This token is not empty, so the page does not count as signed out: it asks, is refused
        // and ends in Failed.
        PagesRig rig(*api, QStringLiteral("revoked"));
        QVERIFY(rig.open("/playlist?id=pl04"));
        QCOMPARE(rig.pages.playlist().view(), PageView::Failed);
        QVERIFY(rig.open("/playlist?id=no-such-playlist"));
        QCOMPARE(rig.pages.playlist().view(), PageView::Failed);
    }

    void leavingBeforeTheAnswerDropsIt() {
        PagesRig rig(*api, token);
        rig.history.route("/album?title=Night+Signals");
        QVERIFY(rig.pages.album().load().isLoading());
        // Leaves while the request is still out; the event loop has not turned since, so no answer
        // can have arrived.
        rig.history.route("/overview");
        QCOMPARE(rig.pages.album().view(), PageView::Loading);
        QVERIFY(quiet());
        // The replies are in by now. The extra moment lets a late answer reach the page, where it
        // would show if it were not dropped.
        QTest::qWait(50);
        QVERIFY(!rig.pages.album().load().data());
        QVERIFY(!rig.pages.album().load().isLoading());
        QCOMPARE(rig.pages.album().tracks()->count(), 0);

        // Back on the album, it loads again: nothing is kept between visits.
        const int albums = requestsUnder("/ytmusic/albums/");
        QVERIFY(rig.open("/album?title=Night+Signals"));
        QCOMPARE(rig.pages.album().title(), QStringLiteral("Night Signals"));
        QCOMPARE(requestsUnder("/ytmusic/albums/"), albums + 1);
    }

    void aNewReferenceDropsTheAnswerForTheOldOne() {
        PagesRig rig(*api, token);
        rig.history.route("/artist?name=Orbit+Lane");
        // Follows without a turn of the event loop, so the first search is unanswered when the
        // second reference arrives. Whichever answer comes last, the page must show the second
        // artist.
        rig.history.route("/artist?name=Lantern+Hall");
        QVERIFY(quiet());
        QTest::qWait(50);
        QCOMPARE(rig.pages.artist().view(), PageView::Ready);
        QCOMPARE(rig.pages.artist().title(), QStringLiteral("Lantern Hall"));
        // The rows are checked as well as the title, since a mix of both answers would be wrong
        // too.
        QVERIFY(rig.pages.artist().tracks()->tracks().first().artist.contains("Lantern Hall"));
    }

    void catalogueChangesRematchWithoutANewRequest_data() {
        QTest::addColumn<QString>("address");
        QTest::addRow("album") << "/album?title=Night+Signals&artist=Lantern+Hall";
        QTest::addRow("artist") << "/artist?name=Lantern+Hall";
    }
    void catalogueChangesRematchWithoutANewRequest() {
        QFETCH(QString, address);
        PagesRig rig(*api, token);
        QVERIFY(rig.open(address));
        DetailPageObject& page = rig.page(address);
        // This rig has not loaded its catalogue, so every row still has the bridge's id.
        for (const QString& id : ids(page.tracks()->tracks()))
            QVERIFY2(id.startsWith("ytmusic:"), qPrintable(id)); // nothing to match yet
        // Taken after the page is ready. Loading the catalogue sends requests of its own, but
        // under other paths, so only a second load of the page would change this figure.
        const int bridge = requestsUnder("/ytmusic/");
        QVERIFY(rig.stack.loadCatalogue());
        const QStringList matched = ids(page.tracks()->tracks());
        // One matched row is enough, as not every track needs a twin in the catalogue.
        QVERIFY(std::any_of(matched.begin(), matched.end(),
                            [](const QString& id) { return !id.startsWith("ytmusic:"); }));
        QCOMPARE(requestsUnder("/ytmusic/"), bridge);
    }
};

QTEST_GUILESS_MAIN(DetailPagesTest)
#include "DetailPagesTest.moc"
