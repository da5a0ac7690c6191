// The YouTube Music bridge, lyrics, unified search and the overview feed of the real service.
#include "ServiceFixture.h"

#include <QTest>

// Checks the bridge by following its own replies: ids found by a search open artist, album and
// track pages, and a video id also leads to lyrics. One service and one listener token, both set
// up in initTestCase, are shared by all slots. The slots only send GET requests, and expected
// titles and counts come from the service's test catalogue, so a change to that data can break
// exact comparisons here.
class ServiceMusicYtMusicTest : public QObject {
    Q_OBJECT

private:
    ServiceFixture service;
    QString token;

    // On a wrong status the caller gets an object with the single key "wrong status". Looking up
    // any other key then gives an undefined value, which reads as an empty string, an empty array
    // or 0, so checks for real content fail after the warning has named the path.
    QJsonObject getObject(const QString& path, int status = 200) {
        const ServiceReply reply = service.get(path, token);
        if (reply.status != status)
            qWarning() << path << reply.status << reply.body;
        return reply.status == status ? reply.object()
                                      : QJsonObject{{"wrong status", reply.status}};
    }

private slots:
    // Without a running service and a token Qt Test skips the other slots, which would otherwise
    // fail one by one for the same reason.
    void initTestCase() {
        QVERIFY2(service.start(), qPrintable(service.lastError()));
        token = service.signInAs("listener");
        QVERIFY(!token.isEmpty());
    }

    void searchFindsTracksArtistsAndAlbums() {
        const QJsonObject found = getObject("/ytmusic/search?q=Night%20Drive&limit=5");
        const QJsonArray tracks = found["tracks"].toArray();
        QVERIFY(!tracks.isEmpty());
        // The limit is an upper bound, so fewer than five tracks are fine as long as there is at
        // least one.
        QVERIFY(tracks.size() <= 5);
        const QJsonObject first = tracks[0].toObject();
        // Listed the way YouTube Music lists it; its identity key still matches catalogue t0001.
        QCOMPARE(first["title"].toString(), "Night Drive (Radio Edit) [feat. Mira Vale]");
        // The display string joins the names with a comma, while the artists array keeps them
        // apart: one string here, two entries on the next line.
        QCOMPARE(first["artist"].toString(), "Lantern Hall, Mira Vale");
        QCOMPARE(first["artists"].toArray().size(), 2);
        QCOMPARE(first["video_id"].toString().size(), 11);
        QCOMPARE(first["album"]["title"].toString(), "Night Signals");
        // YouTube Music album ids start with "MPREb_" and channel ids with "UC", so the prefixes
        // show that each id is of the right kind.
        QVERIFY(first["album"]["id"].toString().startsWith("MPREb_"));
        QVERIFY(first["duration_seconds"].toInt() > 0);
        QVERIFY(first["stream_path"].toString().startsWith("/media/ytmusic/"));

        const QJsonObject artists = getObject("/ytmusic/search?q=lumen%20drift");
        QCOMPARE(artists["artists"][0]["name"].toString(), "Lumen Drift");
        QVERIFY(artists["artists"][0]["browse_id"].toString().startsWith("UC"));
        QVERIFY(!artists["albums"].toArray().isEmpty());

        // The query decodes to "; DROP TABLE and has to be treated as plain search text: an
        // ordinary reply without tracks, not an error.
        const QJsonObject nothing = getObject("/ytmusic/search?q=%22%3B%20DROP%20TABLE");
        QCOMPARE(nothing["tracks"].toArray().size(), 0);
        // A limit of 500 is refused with 400, not silently lowered. The service is called directly
        // because only the status matters.
        QCOMPARE(service.get("/ytmusic/search?q=x&limit=500", token).status, 400);
    }

    void editorialQueriesFindMusic_data() {
        QTest::addColumn<QString>("query");
        // The query doubles as the row name. It goes through "%s" because addRow takes a
        // printf-style format.
        for (const char* query :
             {"new music hits this week", "top global pop hits", "classic hip hop 90s",
              "vibe mood songs", "workout gym music", "chill relax songs", "lofi focus beats",
              "party hits dance", "indie alternative hits", "2000s hits nostalgia"})
            QTest::addRow("%s", query) << QString::fromLatin1(query);
    }

    void editorialQueriesFindMusic() {
        QFETCH(QString, query);
        // Encoding turns "top global pop hits" into "top%20global%20pop%20hits"; raw spaces do not
        // belong in a URL.
        const QJsonObject found =
            getObject("/ytmusic/search?q=" + QUrl::toPercentEncoding(query) + "&limit=30");
        // A minimum instead of an exact count leaves room for the catalogue to grow.
        QVERIFY(found["tracks"].toArray().size() >= 5);
    }

    // Walks from search to artist, album and track, taking each id from the previous reply. A
    // failure early in the chain therefore makes the later requests meaningless.
    void artistAlbumAndTrackPages() {
        const QJsonObject search = getObject("/ytmusic/search?q=neon%20harbor");
        const QString artistId = search["artists"][0]["browse_id"].toString();
        const QJsonObject artist = getObject("/ytmusic/artists/" + artistId);
        QCOMPARE(artist["name"].toString(), "Neon Harbor");
        QVERIFY(!artist["description"].toString().isEmpty());
        QVERIFY(artist["avatar_url"].toString().startsWith("http"));
        QVERIFY(!artist["top_tracks"].toArray().isEmpty());
        QCOMPARE(artist["albums"].toArray().size(), 1);
        QCOMPARE(artist["singles"].toArray().size(), 1);

        const QString albumId = artist["albums"][0]["browse_id"].toString();
        const QJsonObject album = getObject("/ytmusic/albums/" + QUrl::toPercentEncoding(albumId));
        // The page must repeat the id it was asked for, which shows that the encoded id arrived
        // unchanged.
        QCOMPARE(album["browse_id"].toString(), albumId);
        QCOMPARE(album["artist"].toString(), "Neon Harbor");
        QCOMPARE(album["tracks"].toArray().size(), 6);
        QVERIFY(!album["year"].toString().isEmpty());
        // YouTube Music lists a few tracks without a video id; they have no stream.
        const QJsonObject last = album["tracks"][5].toObject();
        // isNull() is true for a JSON null but not for a missing key, so video_id must be present
        // and null, while stream_path must be absent altogether.
        QVERIFY(last["video_id"].isNull());
        QVERIFY(!last.contains("stream_path"));

        const QString videoId = album["tracks"][0]["video_id"].toString();
        const QJsonObject track = getObject("/ytmusic/tracks/" + videoId);
        QCOMPARE(track["video_id"].toString(), videoId);
        // The same song has to carry the same title on its own page as in the album listing.
        QCOMPARE(track["title"].toString(), album["tracks"][0]["title"].toString());
    }

    // The case of a single missing id taken to a whole album: all three tracks are listed, yet
    // none offers a stream.
    void anAlbumListedWithoutVideoIdsHasNoStream() {
        const QJsonObject search = getObject("/ytmusic/search?q=hollow%20pines%20first%20demos");
        const QJsonObject found = search["albums"][0].toObject();
        QCOMPARE(found["title"].toString(), "First Demos");
        const QJsonObject album = getObject("/ytmusic/albums/" + found["browse_id"].toString());
        QCOMPARE(album["artist"].toString(), "Hollow Pines");
        const QJsonArray tracks = album["tracks"].toArray();
        QCOMPARE(tracks.size(), 3);
        for (const QJsonValue& track : tracks) {
            QVERIFY(track["video_id"].isNull());
            QVERIFY(!track.toObject().contains("stream_path"));
        }
        // An album names its artist's id "id", while search results call it "browse_id"; both open
        // the artist page.
        const QJsonObject artist =
            getObject("/ytmusic/artists/" + album["artists"][0]["id"].toString());
        QCOMPARE(artist["albums"].toArray().size(), 2);
    }

    // The first four rows are ids that nothing matches. The last two decode to a/b and x' OR
    // '1'='1, which must be taken as single, unknown ids.
    void unknownIds_data() {
        QTest::addColumn<QString>("path");
        QTest::addRow("artist") << "/ytmusic/artists/UCnobody";
        QTest::addRow("album") << "/ytmusic/albums/MPREb_nothing";
        QTest::addRow("track") << "/ytmusic/tracks/AAAAAAAAAAA";
        QTest::addRow("stream link") << "/ytmusic/stream-link/AAAAAAAAAAA";
        QTest::addRow("encoded slash") << "/ytmusic/tracks/a%2Fb";
        QTest::addRow("encoded quote") << "/ytmusic/albums/x%27%20OR%20%271%27%3D%271";
    }

    // Every row must end in 404 with both a code and a message; the code itself is left open.
    void unknownIds() {
        QFETCH(QString, path);
        const ServiceReply reply = service.get(path, token);
        QCOMPARE(reply.status, 404);
        QVERIFY(!reply.error().isEmpty());
        QVERIFY(!reply.message().isEmpty());
    }

    void explore() {
        const QJsonObject feed = getObject("/ytmusic/explore");
        const QJsonArray releases = feed["new_releases"].toArray();
        QVERIFY(releases.size() >= 5);
        // The years are compared as text, which orders four-digit years correctly: "2024" >=
        // "2019". Only the two ends of the list are compared, and equal years pass.
        QVERIFY(releases[0]["year"].toString() >= releases[releases.size() - 1]["year"].toString());
        QCOMPARE(feed["trending"].toArray().size(), 20);
        // Unlike album listings, trending may not contain tracks without a video id.
        for (const QJsonValue& track : feed["trending"].toArray())
            QVERIFY(!track["video_id"].toString().isEmpty());
        QCOMPARE(feed["artists"].toArray().size(), 10);
    }

    // In these queries "+" stands for a space and "%2C" for a comma. A lookup that finds no lyrics
    // gives 404, while a missing title or a duration that is not a number gives 400. The last two
    // flags matter only in rows with status 200.
    void lyrics_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("synced");
        QTest::addColumn<bool>("instrumental");
        QTest::addRow("synced")
            << "title=Night+Drive+(Radio+Edit)&artist=Lantern+Hall%2C+Mira+Vale&"
               "duration=130"
            << 200 << true << false;
        QTest::addRow("plain") << "title=Gravity+Letters&artist=Orbit+Lane" << 200 << false
                               << false;
        QTest::addRow("instrumental")
            << "title=Rainy+Desk&artist=Paper+Moons" << 200 << false << true;
        QTest::addRow("none") << "title=Carousel&artist=Orbit+Lane" << 404 << false << false;
        QTest::addRow("unknown song")
            << "title=No+Such+Song&artist=Nobody" << 404 << false << false;
        QTest::addRow("no title") << "artist=Nobody" << 400 << false << false;
        QTest::addRow("bad duration") << "title=Carousel&duration=soon" << 400 << false << false;
    }

    void lyrics() {
        QFETCH(QString, query);
        QFETCH(int, status);
        QFETCH(bool, synced);
        QFETCH(bool, instrumental);
        const ServiceReply reply = service.get("/lyrics?" + query, token);
        QCOMPARE(reply.status, status);
        // An error reply has no lyrics to inspect, so the test ends once the error code is known
        // to be there.
        if (status != 200) {
            QVERIFY(!reply.error().isEmpty());
            return;
        }
        const QJsonObject lyrics = reply.object();
        QCOMPARE(lyrics["synced"].toBool(), synced);
        QCOMPARE(lyrics["instrumental"].toBool(), instrumental);
        QVERIFY(!lyrics["source"].toString().isEmpty());
        QVERIFY(!lyrics["provider"].toString().isEmpty());
        const QJsonArray lines = lyrics["lines"].toArray();
        // Lines are empty exactly when the song is instrumental; synced and plain lyrics need at
        // least one.
        QCOMPARE(lines.isEmpty(), instrumental);
        // Starting below zero allows a first line at 0 ms. After that each time must be strictly
        // greater than the last, so two lines at 1000 ms would fail.
        double previous = -1;
        for (const QJsonValue& line : lines) {
            QVERIFY(line.toObject().contains("text"));
            // Plain lyrics keep the time_ms key with a null value, so clients can read both kinds
            // in the same way.
            if (!synced) {
                QVERIFY(line["time_ms"].isNull());
                continue;
            }
            QVERIFY(line["time_ms"].toDouble() > previous);
            previous = line["time_ms"].toDouble();
        }
        // After the loop this holds the time of the last line. It must fall before 130 * 1000 =
        // 130000 ms, the length sent as duration=130 in the synced row.
        if (synced)
            QVERIFY(previous < 130 * 1000);
    }

    void lyricsByVideoId() {
        const QJsonObject found = getObject("/ytmusic/search?q=Gravity%20Letters&limit=1");
        const QString videoId = found["tracks"][0]["video_id"].toString();
        // Title and artist are wrong on purpose: only the video id can lead to the right song, and
        // the lines must equal those found by name.
        const ServiceReply byVideo =
            service.get("/lyrics?title=whatever&artist=whoever&video_id=" + videoId, token);
        QCOMPARE(byVideo.status, 200);
        const ServiceReply byName =
            service.get("/lyrics?title=Gravity+Letters&artist=Orbit+Lane", token);
        QCOMPARE(byVideo.object()["lines"], byName.object()["lines"]);
    }

    void unifiedSearch() {
        // The lower-case "огн" must find "Огни" and also "Огнева", the second word of a name. Case
        // is therefore ignored for Cyrillic too, and a match may start at a later word.
        const QJsonObject found = getObject("/search?q=" + QUrl::toPercentEncoding("огн"));
        QCOMPARE(found["tracks"][0]["title"].toString(), "Огни");
        // Tracks from the unified search carry no stream_path, unlike those from /ytmusic/search.
        QVERIFY(!found["tracks"][0].toObject().contains("stream_path"));
        QCOMPARE(found["artists"][0]["name"].toString(), "Нина Огнева");
        QCOMPARE(found["albums"][0]["title"].toString(), "Огни");

        const QJsonObject people = getObject("/search?q=listen");
        QCOMPARE(people["users"][0]["username"].toString(), "listener");
        // User ids are sent as JSON strings, not numbers.
        QVERIFY(people["users"][0]["id"].isString());
        const QJsonObject playlists = getObject("/search?q=road");
        QCOMPARE(playlists["playlists"][0]["title"].toString(), "Road Trip");
        QCOMPARE(playlists["playlists"][0]["track_count"].toInt(), 6);
        // Nobody sees another user's own playlist, and the pending account is not listed.
        QCOMPARE(getObject("/search?q=admin%20picks")["playlists"].toArray().size(), 0);
        QCOMPARE(getObject("/search?q=pending")["users"].toArray().size(), 0);
        const QJsonObject hostile = getObject("/search?q=%25%27%22%5C");
        for (const char* group : {"tracks", "artists", "albums", "playlists", "users"})
            QCOMPARE(hostile[group].toArray().size(), 0);
    }

    // The first playlist and the first release are named exactly, so the order of both lists is
    // part of what is tested.
    void overviewFeed() {
        const QJsonObject feed = getObject("/overview/feed");
        const QJsonArray playlists = feed["featured_playlists"].toArray();
        QCOMPARE(playlists.size(), 3);
        QCOMPARE(playlists[0]["title"].toString(), "Morning Mix");
        QVERIFY(!playlists[0]["description"].toString().isEmpty());
        const QJsonArray releases = feed["new_releases"].toArray();
        QVERIFY(!releases.isEmpty());
        QCOMPARE(releases[0]["title"].toString(), "Lo-Fi Letters");
        QCOMPARE(releases[0]["artists"][0]["name"].toString(), "Paper Moons");
        QVERIFY(releases[0]["cover_url"].toString().startsWith("http"));
    }
};

QTEST_GUILESS_MAIN(ServiceMusicYtMusicTest)
#include "tst_service_music_ytmusic.moc"
