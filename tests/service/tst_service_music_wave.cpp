// The wave radio of the real service: feed and next honour language, mood, exclude,
// recent artists and limit; feedback teaches it what not to play again.
#include "ServiceFixture.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

// Builds the prefixed form of the ids that the exclude list and the feedback take, so a video_id
// of "abc" becomes "ytmusic:abc". Order and repeats are kept: entry 0 belongs to track 0, and
// duplicates stay visible to callers that count them.
QStringList idsOf(const QJsonArray& tracks) {
    QStringList ids;
    for (const QJsonValue& track : tracks)
        ids << "ytmusic:" + track["video_id"].toString();
    return ids;
}

// One Cyrillic letter anywhere is enough, so a name in mixed scripts counts as Cyrillic. The
// static pattern is built on the first call and reused.
bool isCyrillic(const QString& text) {
    static const QRegularExpression cyrillic(QStringLiteral("\\p{Cyrillic}"));
    return cyrillic.match(text).hasMatch();
}

} // namespace

// One service process and one listener token serve the whole class. initTestCase must succeed
// first, since every request sends that token. Qt Test runs the slots in declaration order against
// the same account, so the dislike recorded in dislikedTracksStayAway is still there for whatever
// runs after it.
class ServiceMusicWaveTest : public QObject {
    Q_OBJECT

private:
    ServiceFixture service;
    QString token;

    // A wrong status is logged with its body and turned into a one-element array. A test expecting
    // 3, 5, 10 or 15 tracks then stops at its size check, and the log shows the real reply.
    QJsonArray next(const QJsonObject& body, int status = 200) {
        const ServiceReply reply = service.post("/wave/next", body, token);
        if (reply.status != status)
            qWarning() << reply.status << reply.body;
        return reply.status == status ? reply.object()["tracks"].toArray() : QJsonArray{"failed"};
    }

private slots:
    // A failure here makes Qt Test skip the remaining test functions, so none of them runs without
    // a service or a token.
    void initTestCase() {
        QVERIFY2(service.start(), qPrintable(service.lastError()));
        token = service.signInAs("listener");
        QVERIFY(!token.isEmpty());
    }

    void feedTracksArePlayable() {
        const ServiceReply feed = service.get("/wave/feed?language=any&mood=favorite", token);
        QCOMPARE(feed.status, 200);
        const QJsonArray tracks = feed.object()["tracks"].toArray();
        QVERIFY(tracks.size() >= 15);
        for (const QJsonValue& track : tracks) {
            // YouTube video ids are 11 characters long.
            QCOMPARE(track["video_id"].toString().size(), 11);
            QVERIFY(track["stream_path"].toString().contains("exp="));
            QVERIFY(!track["title"].toString().isEmpty());
            QVERIFY(!track["artists"].toArray().isEmpty());
        }
        const QStringList ids = idsOf(tracks);
        // The set drops duplicates, so equal sizes mean no repeats: 15 tracks with one id listed
        // twice would give 14 against 15.
        QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), tracks.size());
    }

    // The second column is the answer isCyrillic must give for each artist in the batch.
    void languages_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("cyrillic");
        QTest::addRow("russian") << "russian" << true;
        QTest::addRow("foreign") << "foreign" << false;
    }

    void languages() {
        QFETCH(QString, language);
        QFETCH(bool, cyrillic);
        const QJsonArray tracks =
            next({{"language", language}, {"mood", "favorite"}, {"limit", 10}});
        // Checked before the loop, because a loop over an empty batch would pass without comparing
        // anything.
        QCOMPARE(tracks.size(), 10);
        // Comparing with the flag tests both directions: "russian" needs a Cyrillic letter in each
        // artist, "foreign" accepts none.
        for (const QJsonValue& track : tracks)
            QVERIFY2(isCyrillic(track["artist"].toString()) == cyrillic,
                     qPrintable(track["artist"].toString()));
    }

    void moodComesFirst() {
        // Lo-fi focus music: the two focus artists fill a short batch on their own.
        const QJsonArray tracks = next({{"mood", "focus"}, {"limit", 8}});
        QCOMPARE(tracks.size(), 8);
        for (const QJsonValue& track : tracks) {
            // Only the first credited artist is compared, so a guest further down the list does
            // not matter.
            const QString artist = track["artists"][0]["name"].toString();
            QVERIFY2(artist == "Paper Moons" || artist == "Lumen Drift", qPrintable(artist));
        }
    }

    void excludeAndLimit() {
        QStringList seen;
        // Asking again and again with everything queued so far never repeats a track.
        for (int round = 0; round < 5; ++round) {
            // The exclude list grows by 15 a round, from 0 to 60 ids, so the five rounds need 75
            // different tracks in the listener's wave.
            const QJsonArray tracks =
                next({{"exclude", QJsonArray::fromStringList(seen)}, {"limit", 15}});
            QCOMPARE(tracks.size(), 15);
            for (const QString& id : idsOf(tracks)) {
                // Each id joins the list right after its check, which also catches a repeat inside
                // a single batch.
                QVERIFY2(!seen.contains(id), qPrintable(id));
                seen << id;
            }
        }
        QCOMPARE(next({{"limit", 3}}).size(), 3);
        QCOMPARE(next({}).size(), 15); // the default batch
    }

    void recentArtistsWait() {
        const QJsonArray first = next({{"mood", "energetic"}, {"limit", 5}});
        // The name is taken from the reply, so the test does not depend on which artist the wave
        // puts first.
        const QString artist = first[0]["artist"].toString();
        const QJsonArray after =
            next({{"mood", "energetic"}, {"limit", 5}, {"recent_artists", QJsonArray{artist}}});
        // The batch must still be full: leaving out one artist may not shorten it while the mood
        // has other music.
        QCOMPARE(after.size(), 5);
        for (const QJsonValue& track : after)
            QVERIFY(track["artist"].toString() != artist);
    }

    void dislikedTracksStayAway() {
        // The dislike is sent for the first track of a real batch, so the id is one the wave has
        // just offered.
        const QJsonArray tracks = next({{"language", "russian"}, {"limit", 30}});
        const QString disliked = idsOf(tracks)[0];
        // The body describes the track as well as naming its id, with album and cover sent as JSON
        // null. Any status below 300 is accepted, so the test does not depend on whether the reply
        // has content.
        QVERIFY(service
                    .post("/wave/feedback",
                          {{"track_id", disliked},
                           {"kind", "dislike"},
                           {"played_seconds", 12},
                           {"track", QJsonObject{{"title", tracks[0]["title"]},
                                                 {"artist", tracks[0]["artist"]},
                                                 {"album", QJsonValue()},
                                                 {"duration", 200},
                                                 {"cover_url", QJsonValue()}}}},
                          token)
                    .status < 300);
        // The same request is repeated after the dislike. The feed is then asked too, because both
        // endpoints must respect the feedback.
        QVERIFY(!idsOf(next({{"language", "russian"}, {"limit", 30}})).contains(disliked));
        const QJsonArray feed =
            service.get("/wave/feed?language=russian", token).object()["tracks"].toArray();
        QVERIFY(!idsOf(feed).contains(disliked));
    }

    // Each row spoils one thing and leaves the rest of the body plain, so the refusal can be
    // traced to that field.
    void refusals_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("body");
        QTest::addRow("unknown language") << "/wave/next" << QJsonObject{{"language", "klingon"}};
        QTest::addRow("unknown mood") << "/wave/next" << QJsonObject{{"mood", "angry"}};
        QTest::addRow("limit zero") << "/wave/next" << QJsonObject{{"limit", 0}};
        // The number is right but the JSON type is not: text must be refused, not converted to 15.
        QTest::addRow("limit as text") << "/wave/next" << QJsonObject{{"limit", "15"}};
        QTest::addRow("exclude not a list") << "/wave/next" << QJsonObject{{"exclude", "x"}};
        QTest::addRow("exclude of numbers")
            << "/wave/next" << QJsonObject{{"exclude", QJsonArray{1}}};
        // The id is present here, which leaves the unknown kind as the reason; the next row does
        // the reverse, with a known kind and no id.
        QTest::addRow("feedback kind")
            << "/wave/feedback" << QJsonObject{{"track_id", "t0001"}, {"kind", "love"}};
        QTest::addRow("feedback without id") << "/wave/feedback" << QJsonObject{{"kind", "skip"}};
        QTest::addRow("negative seconds")
            << "/wave/feedback"
            << QJsonObject{{"track_id", "t0001"}, {"kind", "skip"}, {"played_seconds", -3}};
    }

    // Both paths must answer alike: status 400, the code "bad_request" and a message that is not
    // empty.
    void refusals() {
        QFETCH(QString, path);
        QFETCH(QJsonObject, body);
        const ServiceReply reply = service.post(path, body, token);
        QCOMPARE(reply.status, 400);
        QCOMPARE(reply.error(), "bad_request");
        QVERIFY(!reply.message().isEmpty());
        // The feed takes its mood from the query string instead of a JSON body, and must refuse an
        // unknown one in the same way.
        QCOMPARE(service.get("/wave/feed?mood=angry", token).status, 400);
    }
};

QTEST_GUILESS_MAIN(ServiceMusicWaveTest)
#include "tst_service_music_wave.moc"
