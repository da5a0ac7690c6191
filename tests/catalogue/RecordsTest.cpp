// Service replies turned into records (also malformed ones), id forms, the liked-track form
// with its request body, and the player's copies.
#include "api/ApiAddresses.h"
#include "mapping/LibraryMapping.h"
#include "mapping/YtmMapping.h"
#include "records/TrackForms.h"
#include "records/TrackId.h"
#include "records/TrackJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace zefo;

namespace {

// Unwraps the parsed text as an object. Text that does not parse, or whose top level is an array,
// gives an empty object instead of an error, so a typo in a literal shows up as missing records
// further down.
QJsonValue json(const char* text) {
    return QJsonDocument::fromJson(text).object();
}

const ApiAddresses kAddresses(QStringLiteral("https://zefo.test/api"));

} // namespace

// The slots share only the helpers above and build their own input, so they can run alone or in
// any order.
class RecordsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void libraryTrackMapping() {
        const QList<Track> tracks = libraryTracks(
            json(
                R"({"items": [ )"
                R"({"id": "t1", "title": "Night Drive", "artist": "Lantern Hall", "album": "Nights", )"
                R"("duration": 212.5, "cover_url": "https://c/1.jpg", "stream_path": "/media/tracks/t1/source", )"
                R"("source": "local", "album_id": "ignored"}, )"
                R"({"id": "t2", "title": "Two", "artist": "X", "stream_path": "https://cdn/two.mp3"}, )"
                R"({"id": "t3", "title": "Three", "artist": "X", "stream_path": ""}, )"
                R"("not a track", )"
                R"({"id": 7, "title": ["wrong"], "duration": "long", "stream_path": 5, "album": null} )"
                R"(]})"),
            kAddresses);
        // Five entries go in and four come out: the bare string is skipped without leaving a blank
        // track, so tracks[3] is the fifth entry, the one with id 7.
        QCOMPARE(tracks.size(), 4);
        QCOMPARE(tracks[0].id, QStringLiteral("t1"));
        QCOMPARE(tracks[0].album, QStringLiteral("Nights"));
        QCOMPARE(tracks[0].durationSeconds, 212.5);
        QCOMPARE(tracks[0].streamUrl,
                 QStringLiteral("https://zefo.test/api/media/tracks/t1/source"));
        // The reply did contain an album_id; this mapping leaves it out, and artists stays unset
        // rather than becoming an empty list.
        QVERIFY(!tracks[0].albumId && !tracks[0].artists);
        // An address that is already absolute is kept as it is, without the origin in front.
        QCOMPARE(tracks[1].streamUrl, QStringLiteral("https://cdn/two.mp3"));
        QVERIFY(!tracks[1].source);
        // An empty stream path means no stream. Joining it to the origin would give a track that
        // looks playable.
        QVERIFY(!tracks[2].streamUrl);
        // Wrongly typed members read as empty values.
        QCOMPARE(tracks[3].id, QString());
        QCOMPARE(tracks[3].title, QString());
        QCOMPARE(tracks[3].durationSeconds, 0.0);
        // Optional members become unset instead of empty: the number 5 as a stream path and the
        // null album both leave no value.
        QVERIFY(!tracks[3].streamUrl && !tracks[3].album);
    }

    // Covers a reply that is not an object, a list member that is an object, and a null reply.
    // Each must give empty records, with no error for the caller to handle.
    void malformedRepliesAreEmpty() {
        QVERIFY(libraryTracks(QJsonValue(QStringLiteral("oops")), kAddresses).isEmpty());
        QVERIFY(libraryTracks(json(R"({"items": {"id": "x"}})"), kAddresses).isEmpty());
        const ExploreFeed feed = exploreFeed(QJsonValue(), kAddresses);
        QVERIFY(feed.newReleases.isEmpty() && feed.trending.isEmpty() && feed.artists.isEmpty());
        const YtmAlbumPage page =
            ytmAlbumPage(json(R"({"tracks": [1, null, {}], "year": 2011})"), kAddresses);
        // Of 1, null and {}, only {} becomes a track: an entry has to be an object but may lack
        // every member.
        QCOMPARE(page.tracks.size(), 1);
        // The year arrives as the number 2011 and is held as text.
        QCOMPARE(page.year, QStringLiteral("2011"));
        QVERIFY(page.artists.isEmpty());
    }

    void ytmTrackMapping() {
        const YtmSearchResult found = ytmSearchResult(
            json(R"({ )"
                 R"("tracks": [{"video_id": "abcdefghijk", "title": "Night", "artist": "A, B", )"
                 R"("artists": [{"id": "UC1", "name": "A"}, {"id": null, "name": "B"}], )"
                 R"("album": {"id": "MPREb_1", "title": "Nights"}, "duration_seconds": 200, )"
                 R"("cover_url": "https://c/n.jpg", "stream_path": "media/ytmusic/x"}, )"
                 R"({"title": "No video", "album": null}], )"
                 R"("artists": [{"browse_id": "UC1", "name": "A", "avatar_url": "https://a"}], )"
                 R"("albums": [{"browse_id": "MPREb_1", "title": "Nights", "artist": "A"}]})"),
            kAddresses);
        QCOMPARE(found.tracks.size(), 2);
        const YtmTrack& track = found.tracks[0];
        QCOMPARE(track.videoId, QStringLiteral("abcdefghijk"));
        QCOMPARE(track.artists.size(), 2);
        // A performer with a null id stays in the list by name, so the list still matches "A, B".
        QVERIFY(!track.artists[1].id);
        QCOMPARE(track.album->title, QStringLiteral("Nights"));
        // The stream path is appended to the service origin whatever its first character.
        QCOMPARE(track.streamUrl, QStringLiteral("https://zefo.test/apimedia/ytmusic/x"));
        // A track without a video id is kept too, with its optional members unset.
        QVERIFY(!found.tracks[1].videoId && !found.tracks[1].album && !found.tracks[1].streamUrl);
        QCOMPARE(found.artists.first().browseId, QStringLiteral("UC1"));
        QCOMPARE(found.albums.first().artist, QStringLiteral("A"));
        // The album's artist text is not split or copied into the artists list, which is filled
        // only from the reply's own list.
        QVERIFY(found.albums.first().artists.isEmpty());
    }

    // The source is the part before the first colon, or "local" without one. An empty videoId
    // column means that none is expected.
    void idForms_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("videoId");
        QTest::addRow("catalogue") << "42"
                                   << "local"
                                   << "";
        QTest::addRow("video id") << "ytmusic:a_B-9cdefgh"
                                  << "ytmusic"
                                  << "a_B-9cdefgh";
        // The prefix alone does not make a video id: this remainder and the ten-character one
        // below are refused, while the eleven characters above are accepted.
        QTest::addRow("identity key") << "ytmusic:orbit lane|song"
                                      << "ytmusic"
                                      << "";
        QTest::addRow("ten characters") << "ytmusic:abcdefghij"
                                        << "ytmusic"
                                        << "";
        QTest::addRow("yandex") << "yandex:123:456"
                                << "yandex"
                                << "";
    }
    void idForms() {
        QFETCH(QString, id);
        QFETCH(QString, source);
        QFETCH(QString, videoId);
        QCOMPARE(sourceOfTrackId(id), source);
        // An absent video id is compared as an empty string, matching how the rows write it.
        QCOMPARE(videoIdOfTrackId(id).value_or(QString()), videoId);
    }

    void likeRequestBody_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("givenSource");
        QTest::addColumn<QString>("sentSource");
        // Held as a JSON value so that a row can expect null, which is different from an empty
        // string.
        QTest::addColumn<QJsonValue>("sentStream");
        const QJsonValue stream(QStringLiteral("https://s/x"));
        QTest::addRow("yandex without source keeps its stream") << "yandex:123"
                                                                << ""
                                                                << "yandex" << stream;
        QTest::addRow("ytmusic sends no stream") << "ytmusic:abcdefghijk"
                                                 << ""
                                                 << "ytmusic" << QJsonValue();
        QTest::addRow("catalogue sends no stream") << "c1"
                                                   << ""
                                                   << "local" << QJsonValue();
        // Same id as the row above, but the stream is now sent: the track's source decides that,
        // not the form of its id.
        QTest::addRow("given source wins") << "c1"
                                           << "partner"
                                           << "partner" << stream;
    }
    void likeRequestBody() {
        QFETCH(QString, id);
        QFETCH(QString, givenSource);
        QFETCH(QString, sentSource);
        QFETCH(QJsonValue, sentStream);
        Track track;
        track.id = id;
        track.title = QStringLiteral("Song");
        track.durationSeconds = 12.6;
        track.streamUrl = QStringLiteral("https://s/x");
        track.albumId = QStringLiteral("MPREb");
        // Set but empty, so the check below proves that the member is removed and not just without
        // entries.
        track.artists = QList<ArtistRef>{};
        // Left unset for an empty column, so that the form has to work out the source from the id.
        if (!givenSource.isEmpty())
            track.source = givenSource;
        const Track liked = likedTrackForm(track);
        QVERIFY(!liked.albumId && !liked.artists);
        QCOMPARE(liked.source, sentSource);
        // The qualifier is needed: inside this slot the plain name finds the slot itself, not the
        // function under test.
        const QJsonObject body = zefo::likeRequestBody(liked);
        QCOMPARE(body.value("track_id").toString(), id);
        QCOMPARE(body.value("source").toString(), sentSource);
        QCOMPARE(body.value("stream_url"), sentStream);
        QCOMPARE(body.value("duration").toDouble(), 12.6);
        QVERIFY(body.value("album").isNull());
        // QJsonObject lists its keys sorted, hence the alphabetical order. Members without a
        // value, such as album here, are still present as null.
        QCOMPARE(body.keys(), (QStringList{"album", "artist", "cover_url", "duration", "source",
                                           "stream_url", "title", "track_id"}));
    }

    void playerCopiesNeverCarrySource() {
        Track track;
        track.id = QStringLiteral("ytmusic:abcdefghijk");
        track.albumId = QStringLiteral("MPREb");
        track.artists = QList<ArtistRef>{{QStringLiteral("UC"), QStringLiteral("A")}};
        track.source = QStringLiteral("ytmusic");
        // Both copies lose the source. The full one keeps the album id, while the short one drops
        // it together with the artists.
        const Track full = fullPlayerCopy(track);
        const Track brief = shortPlayerCopy(track);
        QVERIFY(!full.source && !brief.source);
        QCOMPARE(full.albumId, QStringLiteral("MPREb"));
        QVERIFY(!brief.albumId && !brief.artists);
    }

    void storedTrackRoundTrip() {
        Track track;
        track.id = QStringLiteral("ytmusic:abcdefghijk");
        track.title = QStringLiteral("Звёзды");
        track.artist = QStringLiteral("Кино");
        track.album = QStringLiteral("Album");
        track.albumId = QStringLiteral("MPREb");
        // A performer without an id has to come back without one, not with an empty id.
        track.artists = QList<ArtistRef>{{std::nullopt, QStringLiteral("Кино")}};
        track.durationSeconds = 201.25;
        track.streamUrl = QStringLiteral("https://s");
        QCOMPARE(trackFromJson(trackToJson(track)), track);
        QVERIFY(!trackFromJson(QJsonValue(3)));
        // Stored tracks are read more strictly than library replies: without an id there is no
        // track at all, whereas libraryTracks keeps an entry whose id is unusable.
        QVERIFY(!trackFromJson(json(R"({"title": "no id"})")));
    }
};

// Runs on a QCoreApplication, which is enough for plain records; a test that needs windows or
// fonts would need QTEST_MAIN.
QTEST_GUILESS_MAIN(RecordsTest)
#include "RecordsTest.moc"
