// The library and the catalogue over real HTTP: likes, recently played, artists, albums,
// playlists, catalogue lists and search, and the refusals every music endpoint shares.
#include "ServiceFixture.h"

#include <QTest>

namespace {

// Keeps the order of the tracks, which matters to catalogueSearch because it compares whole lists.
// A track without an id adds an empty string instead of being skipped, so the lengths stay equal.
QStringList idsOf(const QJsonArray& tracks) {
    QStringList ids;
    for (const QJsonValue& track : tracks)
        ids << track["id"].toString();
    return ids;
}

} // namespace

// Tests one service instance, started with default options, through two signed-in accounts. The
// tests share its database and run in the order they are declared, so their changes matter to each
// other: likeAndUnlike works on the admin's likes and removes what it adds, badLikes checks that
// the listener's likes keep their number, and recentlyPlayedFollowsPlayReports leaves a new play
// in the listener's history.
class ServiceMusicLibraryTest : public QObject {
    Q_OBJECT

private:
    ServiceFixture service;
    // Holds the account's access token, not its name. initTestCase fills it once, and the tests
    // pass it as the token argument.
    QString listener;
    QString admin;

    // Fetches a list endpoint and returns its "items". A failed call logs the path, status and
    // body and, if the error body has no such list, returns an empty array. It returns a value, so
    // it cannot use the Qt Test macros, which by default leave the function with a bare return;
    // the caller's own check then fails, with the warning as explanation.
    QJsonArray items(const QString& path, const QString& token) {
        const ServiceReply reply = service.get(path, token);
        if (reply.status != 200)
            qWarning() << path << reply.status << reply.body;
        return reply.object()["items"].toArray();
    }

private slots:
    void initTestCase() {
        QVERIFY2(service.start(), qPrintable(service.lastError()));
        listener = service.signInAs("listener");
        admin = service.signInAs("admin");
        // A failed sign-in would otherwise show up later as puzzling 401 replies in unrelated
        // tests.
        QVERIFY(!listener.isEmpty() && !admin.isEmpty());
    }

    // 401 means that the service does not know who is asking, 403 that it knows the account but
    // does not let it in. Pending and banned accounts do sign in, so the music endpoints have to
    // check the status themselves.
    void refusals_data() {
        QTest::addColumn<QString>("account");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        QTest::addRow("no token") << "" << 401 << "unauthorized";
        QTest::addRow("unknown token") << "forged" << 401 << "unauthorized";
        QTest::addRow("pending account") << "pending" << 403 << "account_pending";
        QTest::addRow("banned account") << "banned" << 403 << "account_banned";
    }

    void refusals() {
        QFETCH(QString, account);
        QFETCH(int, status);
        QFETCH(QString, error);
        // The account column has three meanings: empty sends no token, "forged" sends a made-up
        // one, and anything else is a demo account to sign in as.
        const QString token = account.isEmpty()     ? QString()
                              : account == "forged" ? QStringLiteral("0123456789abcdef")
                                                    : service.signInAs(account);
        // The paths cover different endpoint groups. Those that take a query get one, so a missing
        // parameter cannot be what causes the refusal.
        for (const QString& path :
             {"/library/likes", "/catalog/tracks", "/ytmusic/explore", "/wave/feed",
              "/lyrics?title=Carousel", "/player/session", "/search?q=night", "/overview/feed"}) {
            const ServiceReply reply = service.get(path, token);
            // QVERIFY2 names the path on failure, which a plain comparison inside the loop would
            // not do.
            QVERIFY2(reply.status == status, qPrintable(path));
            QCOMPARE(reply.error(), error);
            QVERIFY(!reply.message().isEmpty());
        }
        // Writing is refused like reading. The track id is one that exists, so the account is the
        // reason.
        QCOMPARE(service.post("/library/likes", {{"track_id", "t0002"}}, token).status, status);
    }

    void likesHaveTheLibraryShape() {
        const QJsonArray likes = items("/library/likes", listener);
        QVERIFY(likes.size() >= 10);
        const QJsonObject first = likes[0].toObject();
        QCOMPARE(first["id"].toString(), "t0001");
        QCOMPARE(first["title"].toString(), "Night Drive");
        // Several artists arrive as one string joined with a comma and a space, not as a list.
        QCOMPARE(first["artist"].toString(), "Lantern Hall, Mira Vale");
        QCOMPARE(first["album"].toString(), "Night Signals");
        QCOMPARE(first["source"].toString(), "local");
        // The stream is a path relative to the service, while the cover is an absolute address at
        // the service's origin, so a client must treat the two differently.
        QCOMPARE(first["stream_path"].toString(), "/media/tracks/t0001/source");
        QVERIFY(first["cover_url"].toString().startsWith(service.origin()));
        QVERIFY(first["duration"].toDouble() > 0);

        // A liked catalogue track without audio is listed, but without a stream.
        const qsizetype silent = idsOf(likes).indexOf("t0004");
        // indexOf gives -1 when the track is missing, and this check stops the test before that is
        // used as an index.
        QVERIFY(silent >= 0);
        // isNull() is true for a JSON null but not for an absent key, so the field has to be
        // present even when there is no audio.
        QVERIFY(likes[silent]["stream_path"].isNull());
        // Liked YouTube Music tracks come with a playable signed link.
        bool sawYtMusic = false;
        for (const QJsonValue& like : likes) {
            if (like["source"].toString() != "ytmusic")
                continue;
            sawYtMusic = true;
            QVERIFY(like["id"].toString().startsWith("ytmusic:"));
            QVERIFY(like["stream_path"].toString().contains("exp="));
        }
        // Without this the loop would also pass on a list that has no YouTube Music track in it.
        QVERIFY(sawYtMusic);
    }

    void likeAndUnlike_data() {
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("playable");
        // The body carries false details and a null stream_url, yet the row expects a playable
        // track: for a catalogue id the service uses its own data.
        QTest::addRow("catalogue track") << QJsonObject{{"track_id", "t0015"},
                                                        {"title", "ignored"},
                                                        {"artist", "ignored"},
                                                        {"album", QJsonValue()},
                                                        {"duration", 1},
                                                        {"cover_url", QJsonValue()},
                                                        {"stream_url", QJsonValue()},
                                                        {"source", "local"}}
                                         << "local" << true;
        // With no source given, the service has to take it from the part of the id before the
        // colon.
        QTest::addRow("other service, source left out")
            << QJsonObject{{"track_id", "yandex:123"},
                           {"title", "Far Away"},
                           {"artist", "Somebody"},
                           {"album", QJsonValue()},
                           {"duration", 187.5},
                           {"cover_url", "https://img.example/c.jpg"},
                           {"stream_url", "https://audio.example/123.mp3"}}
            << "yandex" << true;
        // The id is built from artist and title and no stream_url is given, so nothing can be
        // played. The like is still stored, with a null stream_path.
        QTest::addRow("YouTube Music track without a video id")
            << QJsonObject{{"track_id", "ytmusic:someone|some song"},
                           {"title", "Some Song"},
                           {"artist", "Someone"},
                           {"album", "Single"},
                           {"duration", 200},
                           {"cover_url", QJsonValue()},
                           {"stream_url", QJsonValue()},
                           {"source", "ytmusic"}}
            << "ytmusic" << false;
        // An empty artist is accepted as long as the field is there. badLikes_data refuses the
        // same kind of track when the artist is absent or null.
        QTest::addRow("other service, artist left empty")
            << QJsonObject{{"track_id", "yandex:456"},
                           {"title", "Nobody's Song"},
                           {"artist", ""},
                           {"duration", 90},
                           {"stream_url", "https://audio.example/456.mp3"}}
            << "yandex" << true;
    }

    void likeAndUnlike() {
        QFETCH(QJsonObject, body);
        QFETCH(QString, source);
        QFETCH(bool, playable);
        const QString id = body["track_id"].toString();
        // Accepts any success status, so the test does not depend on whether the service answers
        // 200 or 201.
        QVERIFY(service.post("/library/likes", body, admin).status < 300);

        const QJsonArray after = items("/library/likes", admin);
        QCOMPARE(after[0]["id"].toString(), id); // a new like comes first
        QCOMPARE(after[0]["source"].toString(), source);
        QCOMPARE(!after[0]["stream_path"].isNull(), playable);
        // A catalogue track shows its stored title instead of the "ignored" that was sent, while a
        // track from another service has no title but the one in the request.
        if (source == "local")
            QCOMPARE(after[0]["title"].toString(), "Long Way Round");
        else
            QCOMPARE(after[0]["title"].toString(), body["title"].toString());
        QVERIFY(!idsOf(items("/library/likes", listener)).contains(id)); // likes are per user

        // Ids may hold characters with a meaning in a URL. "ytmusic:someone|some song" becomes
        // "ytmusic%3Asomeone%7Csome%20song", which the service must decode to find the like.
        // Removing it also keeps the row from affecting the next ones.
        QCOMPARE(service.del("/library/likes/" + QUrl::toPercentEncoding(id), admin).status, 200);
        QVERIFY(!idsOf(items("/library/likes", admin)).contains(id));
    }

    // A body of the wrong shape gives 400, a well-formed id that the catalogue does not have gives
    // 404, and a body that is too long gives 413.
    void badLikes_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addRow("malformed JSON") << QByteArray("{\"track_id\": ") << 400;
        QTest::addRow("not an object") << QByteArray("[1,2]") << 400;
        QTest::addRow("id of the wrong type") << QByteArray("{\"track_id\": 5}") << 400;
        QTest::addRow("empty id") << QByteArray("{\"track_id\": \"\"}") << 400;
        QTest::addRow("title of the wrong type")
            << QByteArray("{\"track_id\": \"yandex:1\", \"title\": []}") << 400;
        QTest::addRow("negative duration")
            << QByteArray("{\"track_id\": \"yandex:1\", \"title\": \"x\", \"duration\": -4}")
            << 400;
        QTest::addRow("other service, no artist")
            << QByteArray("{\"track_id\": \"yandex:1\", \"title\": \"x\"}") << 400;
        QTest::addRow("other service, null artist")
            << QByteArray("{\"track_id\": \"yandex:1\", \"title\": \"x\", \"artist\": null}")
            << 400;
        // An id without a service prefix is looked up in the catalogue, so it needs no title or
        // artist but has to exist there.
        QTest::addRow("unknown catalogue track") << QByteArray("{\"track_id\": \"t9999\"}") << 404;
        // The quote and the SQL after it must be treated as part of an id that does not exist. The
        // count in badLikes then also shows that the likes are still there.
        QTest::addRow("hostile id")
            << QByteArray("{\"track_id\": \"t0001'; DROP TABLE likes; --\"}") << 404;
        QTest::addRow("oversized body")
            << "{\"track_id\": \"yandex:1\", \"title\": \"" + QByteArray(200000, 'a') + "\"}"
            << 413;
    }

    void badLikes() {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        // Counted before and after, so a request that is refused but still stored something would
        // be noticed.
        const int before = int(items("/library/likes", listener).size());
        const ServiceReply reply = service.request("POST", "/library/likes", body, listener);
        QCOMPARE(reply.status, status);
        QVERIFY(!reply.error().isEmpty());
        QVERIFY(!reply.message().isEmpty());
        QCOMPARE(items("/library/likes", listener).size(), before);
    }

    void recentlyPlayedFollowsPlayReports() {
        const QJsonArray before = items("/library/tracks?limit=5", listener);
        QCOMPARE(before.size(), 5);
        // Reports a play as a desktop player would. The history is fed by these reports, not by
        // fetching the audio.
        QVERIFY(service
                    .post("/player/play",
                          {{"track_id", "t0030"},
                           {"device_name", "ZEFO Desktop"},
                           {"device_type", "desktop"},
                           {"track", QJsonObject{{"title", "Огни"},
                                                 {"artist", "Нина Огнева"},
                                                 {"album", QJsonValue()},
                                                 {"duration", 180},
                                                 {"cover_url", QJsonValue()}}}},
                          listener)
                    .status < 300);
        const QJsonArray after = items("/library/tracks?limit=5", listener);
        // The length stays at the limit: the new play goes to the front and pushes the oldest of
        // the five out of this page.
        QCOMPARE(after.size(), 5);
        QCOMPARE(after[0]["id"].toString(), "t0030");
        QCOMPARE(after[0]["stream_path"].toString(), "/media/tracks/t0030/source");
        QCOMPARE(items("/library/tracks", listener).size(), 30);
        // A limit of zero or one that is not a number is an error; the service does not silently
        // fall back to its default.
        QCOMPARE(service.get("/library/tracks?limit=0", listener).status, 400);
        QCOMPARE(service.get("/library/tracks?limit=abc", listener).status, 400);
    }

    void artistsAlbumsAndPlaylists() {
        const QJsonArray artists = items("/library/artists", listener);
        QVERIFY(!artists.isEmpty());
        for (const QJsonValue& artist : artists) {
            QVERIFY(!artist["name"].toString().isEmpty());
            // An artist is listed because of tracks in the library, so a count of zero would mean
            // an entry that does not belong there.
            QVERIFY(artist["track_count"].toInt() > 0);
            QVERIFY(artist["avatar_url"].toString().startsWith("http"));
        }
        const QJsonArray albums = items("/library/albums", listener);
        QVERIFY(!albums.isEmpty());
        QVERIFY(albums[0]["year"].toInt() > 1900);
        QVERIFY(albums[0]["track_count"].toInt() > 0);

        const QJsonArray playlists = items("/library/playlists", listener);
        QStringList titles;
        for (const QJsonValue& p : playlists)
            titles << p["title"].toString();
        // Compares the whole list, including its order, so an extra playlist, such as another
        // user's, would fail here. The first entry is the one whose six tracks are counted next.
        QCOMPARE(titles, QStringList({"Road Trip", "Focus Time", "Empty for now"}));
        QCOMPARE(playlists[0]["track_count"].toInt(), 6);
        // A listener's own playlists have no artwork of their own; featured ones do.
        for (const QJsonValue& p : playlists)
            QVERIFY(p["cover_url"].isNull());
        // pl01 has artwork, unlike the playlists listed above, so it can be opened by id without
        // being part of the listener's own list.
        QVERIFY(service.get("/library/playlists/pl01", listener)
                    .object()["cover_url"]
                    .toString()
                    .startsWith("http"));

        const ServiceReply roadTrip = service.get("/library/playlists/pl04", listener);
        QCOMPARE(roadTrip.status, 200);
        QCOMPARE(roadTrip.object()["tracks"].toArray().size(), 6);
        QCOMPARE(roadTrip.object()["tracks"][0]["id"].toString(), "t0001");
        // An empty playlist opens normally and has no tracks; it is not treated as missing.
        QCOMPARE(service.get("/library/playlists/pl06", listener).object()["tracks"].toArray(),
                 QJsonArray());
        // Featured playlists open for everyone; someone else's own playlist does not.
        QCOMPARE(service.get("/library/playlists/pl01", listener).status, 200);
        // The answer is 404 and not 403, the same as for a playlist that does not exist, so it
        // does not give away that the id is in use.
        QCOMPARE(service.get("/library/playlists/pl07", listener).status, 404);
        const ServiceReply missing = service.get("/library/playlists/no%20such", listener);
        QCOMPARE(missing.status, 404);
        QCOMPARE(missing.error(), "not_found");
    }

    void catalogue() {
        const QJsonArray all = items("/catalog/tracks", listener);
        QVERIFY(all.size() >= 30);
        // Without a limit the list is still bounded, here to at most 100 tracks.
        QVERIFY(all.size() <= 100);
        QCOMPARE(items("/catalog/tracks?limit=7", listener).size(), 7);
        QVERIFY(idsOf(all).contains("t0004")); // listed without audio
        const QJsonArray discover = items("/catalog/discover?limit=10", listener);
        // Discovery must fill all ten places with playable tracks, unlike the full catalogue
        // above, which also lists tracks without audio.
        QCOMPARE(discover.size(), 10);
        for (const QJsonValue& track : discover)
            QVERIFY(!track["stream_path"].isNull());
    }

    void catalogueSearch_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("expected");
        QTest::addRow("title word") << "harbour" << QStringList{"t0002"};
        // Both words have to match, but in different fields. t0001 also has Mira Vale among its
        // artists, yet it is not expected because "blue" appears in none of its fields.
        QTest::addRow("artist and title") << "mira blue" << QStringList{"t0010"};
        QTest::addRow("album") << "glass garden"
                               << QStringList{"t0006", "t0007", "t0008", "t0009", "t0010"};
        // Case folding that covers just ASCII letters would miss this one.
        QTest::addRow("Cyrillic, any case") << "ТРАМВАЙ" << QStringList{"t0020"};
        // In an SQL LIKE pattern these two characters would match any text and return the whole
        // catalogue. Here they must be searched for literally, so nothing is found.
        QTest::addRow("wildcards are text") << "%_" << QStringList{};
        QTest::addRow("quote") << "' OR 1=1 --" << QStringList{};
        QTest::addRow("nothing") << "zzzzqqq" << QStringList{};
    }

    void catalogueSearch() {
        QFETCH(QString, query);
        QFETCH(QStringList, expected);
        // Encoding is needed for the queries to arrive unchanged: "%_" travels as "%25_", and
        // spaces and quotes are escaped too. The limit of 20 is above the longest expected list of
        // five, so it cannot hide a surplus match.
        const QString path = "/catalog/search?q=" + QUrl::toPercentEncoding(query) + "&limit=20";
        QCOMPARE(idsOf(items(path, listener)), expected);
    }
};

QTEST_GUILESS_MAIN(ServiceMusicLibraryTest)
#include "tst_service_music_library.moc"
