// The wave radio against the running service: when the queue is extended and when it pauses,
// a settings change mid-wave, the feedback each listen earns, the dislike, the starts with
// their fallbacks, the end-of-queue continuation and what happens without a session.
#include "wave/WaveRadio.h"
#include "CountingNetwork.h"
#include "RecordingOutput.h"
#include "ServiceFixture.h"
#include "TrackBuilders.h"
#include "api/ApiClient.h"
#include "player/PlayerTrackPlayer.h"
#include "lists/TrackActions.h"
#include "mapping/JsonFields.h"
#include "mapping/YtmMapping.h"
#include "matching/Matching.h"
#include "player/PlayerStore.h"
#include "prefs/Preferences.h"
#include "services/CatalogueService.h"
#include "services/ServiceAccess.h"
#include "services/YtMusicService.h"
#include "stores/CatalogueStore.h"
#include "stores/WaveSettingsStore.h"
#include "wave/WaveObject.h"

#include <QCoro/QCoroTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

using namespace zefo;

namespace {

// The real network, keeping the body of every wave request.
class WaveNetwork : public CountingNetwork {
public:
    QList<QJsonObject> nextBodies;
    QList<QJsonObject> feedback;

    void clear() {
        counts.clear();
        nextBodies.clear();
        feedback.clear();
    }

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request,
                                 QIODevice* data) override {
        const QString path = request.url().path();
        if (data &&
            (path == QLatin1String("/wave/next") || path == QLatin1String("/wave/feedback"))) {
            const QJsonObject body = QJsonDocument::fromJson(data->peek(data->size())).object();
            (path == QLatin1String("/wave/next") ? nextBodies : feedback) << body;
        }
        return CountingNetwork::createRequest(op, request, data);
    }
};

QStringList idsOf(const QList<Track>& tracks) {
    QStringList ids;
    for (const Track& t : tracks)
        ids << t.id;
    return ids;
}

QStringList idsOf(const QJsonArray& tracks) {
    QStringList ids;
    for (const QJsonValue& t : tracks)
        ids << QStringLiteral("ytmusic:") + t["video_id"].toString();
    return ids;
}

} // namespace

class WaveRadioTest : public QObject {
    Q_OBJECT

    ServiceFixture service;
    WaveNetwork network;
    std::unique_ptr<ApiClient> api;
    std::unique_ptr<ServiceAccess> access;
    QString token;
    QString listenerToken;
    QList<Track> allTracks; // every playable track the wave can pick

    // One client's worth of stores with the radio wired to them. The clock is ours to move;
    // the pause between continuation tries is noted and kept short.
    struct Rig {
        QTemporaryDir dir;
        FilePreferences preferences{dir.filePath("prefs.ini")};
        CatalogueService catalogueService;
        YtMusicService ytmusic;
        WaveSettingsStore settings{preferences};
        CatalogueStore catalogue;
        PlayerStore player;
        WaveStatusStore status;
        qint64 now = 1'000'000;
        QList<int> waits;
        WaveRadio radio;

        explicit Rig(const ServiceAccess& access)
            : catalogueService(access)
            , ytmusic(access)
            , catalogue(access, catalogueService, ytmusic, settings)
            , player(preferences, nullptr)
            , radio(
                  access, player, settings, catalogue, status, [this] { return now; },
                  [this](int ms) -> QCoro::Task<> {
                      waits << ms;
                      co_await QCoro::sleepFor(std::chrono::milliseconds(20));
                  }) {}

        void playWave(const QList<Track>& tracks, int start = 0) {
            PlayOptions options;
            options.context = QStringLiteral("wave");
            player.playQueue(tracks, start, options);
        }
        void settle() const { QTRY_VERIFY_WITH_TIMEOUT(!radio.isExtending(), 10000); }
    };

    int nextRequests() const { return network.count("/wave/next"); }
    // Requests for a wave's first tracks (with nothing to exclude); the extensions that
    // follow a start exclude what it queued.
    int firstAsks() const {
        return int(
            std::count_if(network.nextBodies.begin(), network.nextBodies.end(),
                          [](const QJsonObject& b) { return b["exclude"].toArray().isEmpty(); }));
    }

    // The service's tracks mapped as the client maps them.
    QList<Track> mapped(const QJsonArray& tracks) const {
        return feedTracks(ytmTracks(tracks, api->addresses()));
    }

    // A queue the service can only answer with tracks it already holds: every playable track
    // first, then 200 entries that fill the `exclude` list.
    QList<Track> knownOnlyQueue() const {
        QList<Track> queue = allTracks;
        for (int i = 0; i < 200; ++i)
            queue << track(QStringLiteral("filler-%1").arg(i))
                         .title(QStringLiteral("Filler %1").arg(i))
                         .artist(QStringLiteral("Nobody %1").arg(i));
        return queue;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(service.start(), qPrintable(service.lastError()));
        api = std::make_unique<ApiClient>(ApiAddresses(service.origin()), &network);
        access = std::make_unique<ServiceAccess>(*api, [this] { return token; });
        listenerToken = service.signInAs("listener");
        QVERIFY(!listenerToken.isEmpty());
        // Every playable track: ask until the service has nothing left to offer.
        QJsonArray exclude;
        for (;;) {
            const QJsonArray batch =
                service.post("/wave/next", {{"exclude", exclude}, {"limit", 50}}, listenerToken)
                    .object()["tracks"]
                    .toArray();
            if (batch.isEmpty())
                break;
            for (const QJsonValue& t : batch)
                exclude.append(QStringLiteral("ytmusic:") + t["video_id"].toString());
            allTracks << mapped(batch);
        }
        QVERIFY(allTracks.size() >= 30);
        QVERIFY(allTracks.size() + 200 <= 1000);
    }

    void init() {
        token = listenerToken;
        network.clear();
    }

    void asksOnceBelowFifteenUpcoming() {
        Rig rig(*access);
        rig.playWave(allTracks.mid(0, 16)); // 15 follow the current track
        QTest::qWait(300);
        QCOMPARE(nextRequests(), 0);
        QVERIFY(!rig.status.state().loading);

        rig.player.nextTrack(); // 14 follow
        QCOMPARE(nextRequests(), 1);
        QVERIFY(rig.status.state().loading);
        rig.settle();
        QVERIFY(!rig.status.state().loading);
        QCOMPARE(int(rig.player.state().queue.size()), 16 + 15);
        QTest::qWait(300);
        QCOMPARE(nextRequests(), 1);

        // What was sent: the whole queue as it was, its last two artists, the settings.
        const QJsonObject body = network.nextBodies.constFirst();
        QCOMPARE(int(body["exclude"].toArray().toVariantList().size()), 16);
        QCOMPARE(body["exclude"][15].toString(), allTracks[15].id);
        QCOMPARE(body["recent_artists"].toArray(),
                 QJsonArray({allTracks[14].artist, allTracks[15].artist}));
        QCOMPARE(body["limit"].toInt(), 15);
        QCOMPARE(body["mood"].toString(), "favorite");
        // New tracks only, as player copies.
        const QList<Track> queue = rig.player.state().queue;
        const QStringList ids = idsOf(queue);
        QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), ids.size());
        QVERIFY(!queue.last().source.has_value());
    }

    void knownTracksOnlyPauseTheExtension() {
        Rig rig(*access);
        const QList<Track> queue = knownOnlyQueue();
        rig.playWave(queue, int(queue.size()) - 3);
        QCOMPARE(nextRequests(), 1);
        rig.settle();
        QCOMPARE(rig.player.state().queue.size(), queue.size()); // nothing added
        QCOMPARE(rig.radio.cooldownUntil(), rig.now + 6000);

        // Within the cooldown player changes ask nothing; once it is over they do.
        rig.now += 5999;
        rig.player.seekTo(5);
        QCOMPARE(nextRequests(), 1);
        rig.now += 1;
        rig.player.seekTo(6);
        QCOMPARE(nextRequests(), 2);
        rig.settle();
    }

    void moodChangeRestartsTheWave() {
        Rig rig(*access);
        rig.playWave(allTracks.mid(0, 16));
        rig.player.seekTo(40); // a late skip: no feedback to move the service's choice
        rig.player.nextTrack();
        QCOMPARE(nextRequests(), 1); // the old request is on its way…
        const int generation = rig.radio.generation();
        rig.settings.setMood("calm"); // …when the mood changes
        QCOMPARE(rig.radio.generation(), generation + 1);
        QCOMPARE(nextRequests(), 2);
        QCOMPARE(network.count("/wave/feed"), 1);                // the page's feed for the new mood
        QCOMPARE(rig.player.state().track->id, allTracks[1].id); // plays on
        QCOMPARE(int(rig.player.state().queue.size()), 2);       // the rest is dropped

        rig.settle();
        QTRY_COMPARE_WITH_TIMEOUT(int(rig.player.state().queue.size()), 2 + 15, 10000);
        QTest::qWait(500); // the old answer has come too, and is ignored
        QCOMPARE(int(rig.player.state().queue.size()), 2 + 15);
        QCOMPARE(rig.player.state().track->id, allTracks[1].id);

        // The new tracks are the service's answer for the new mood.
        const QJsonObject sent = network.nextBodies.last();
        QCOMPARE(sent["mood"].toString(), "calm");
        QCOMPARE(sent["exclude"].toArray(), QJsonArray({allTracks[0].id, allTracks[1].id}));
        const QStringList expected =
            idsOf(service.post("/wave/next", sent, token).object()["tracks"].toArray());
        QCOMPARE(idsOf(rig.player.state().queue.mid(2)), expected);
        QVERIFY(!rig.status.state().loading);
    }

    void listenFeedback_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<double>("position");
        QTest::addColumn<QString>("kind"); // empty: nothing is sent
        QTest::addRow("skip after 10 s") << "next" << 10.0 << "skip";
        QTest::addRow("skip after 40 s") << "next" << 40.0 << "";
        QTest::addRow("back") << "previous" << 2.0 << "";
        QTest::addRow("played out") << "ended" << 180.0 << "finish";
        QTest::addRow("replaced by another wave") << "replace" << 10.0 << "";
    }
    void listenFeedback() {
        QFETCH(QString, action);
        QFETCH(double, position);
        QFETCH(QString, kind);
        Rig rig(*access);
        QList<Track> tracks = allTracks.mid(0, 20);
        for (Track& t : tracks)
            t.durationSeconds = 180;
        rig.playWave(tracks, 1);
        rig.player.seekTo(position);
        const Track heard = *rig.player.state().track;
        if (action == "next")
            rig.player.nextTrack();
        else if (action == "previous")
            rig.player.previousTrack();
        else if (action == "ended")
            rig.player.outputEvents().trackEnded();
        else
            rig.playWave(tracks.mid(5));
        if (kind.isEmpty()) {
            QTest::qWait(400);
            QCOMPARE(int(network.feedback.size()), 0);
            return;
        }
        QCOMPARE(int(network.feedback.size()), 1);
        const QJsonObject body = network.feedback.constFirst();
        QCOMPARE(body["track_id"].toString(), heard.id);
        QCOMPARE(body["kind"].toString(), kind);
        QCOMPARE(body["played_seconds"].toInt(), int(position));
        QCOMPARE(body["track"]["title"].toString(), heard.title);
        QCOMPARE(body["track"]["duration"].toInt(), 180);
        // The service took it.
        QTRY_COMPARE_WITH_TIMEOUT(network.count("/wave/feedback"), 1, 5000);
    }

    void ordinaryQueueEarnsNoFeedback() {
        Rig rig(*access);
        rig.player.playQueue(allTracks.mid(0, 5));
        rig.player.nextTrack();
        rig.radio.dislikeCurrent();
        QTest::qWait(300);
        QCOMPARE(int(network.feedback.size()), 0);
        QCOMPARE(nextRequests(), 0);
        QCOMPARE(rig.player.state().cursor, 1); // the dislike needs the wave
    }

    void dislikeSendsOneFeedback() {
        Rig rig(*access);
        rig.playWave(allTracks.mid(0, 20));
        rig.player.seekTo(12.4);
        const QString disliked = rig.player.state().track->id;
        rig.radio.dislikeCurrent();
        QCOMPARE(rig.player.state().cursor, 1);
        QTest::qWait(400);
        QCOMPARE(int(network.feedback.size()), 1);
        QCOMPARE(network.feedback[0]["kind"].toString(), "dislike");
        QCOMPARE(network.feedback[0]["track_id"].toString(), disliked);
        QCOMPARE(network.feedback[0]["played_seconds"].toInt(), 12);

        // The id is spent: the next early skip is heard again.
        rig.player.nextTrack();
        QCOMPARE(int(network.feedback.size()), 2);
        QCOMPARE(network.feedback[1]["kind"].toString(), "skip");
        QCOMPARE(network.feedback[1]["track_id"].toString(), allTracks[1].id);
    }

    // A press on a row of the page goes through TrackActions like any track list's; the
    // page's list carries the wave's own way to start.
    void startsFromTheFourthFeedItem() {
        Rig rig(*access);
        WaveObject page(rig.radio, rig.status, rig.player, rig.catalogue, rig.settings);
        PlayerTrackPlayer trackPlayer(rig.player);
        TrackActions actions(trackPlayer, nullptr);
        TrackListModel& rows = *page.tracks();
        page.openPage();
        QTRY_VERIFY_WITH_TIMEOUT(rig.catalogue.state().isDiscoverLoaded, 10000);
        const QList<Track> feed = rig.catalogue.state().discover;
        QVERIFY(feed.size() > 12);
        QVERIFY(!page.upNext());
        QCOMPARE(rows.count(), 12);
        QCOMPARE(rows.data(rows.index(3), TrackListModel::TrackIdRole).toString(), feed[3].id);

        actions.start(&rows, 3);
        QTRY_VERIFY_WITH_TIMEOUT(rig.player.state().isWave(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!page.starting(), 10000);
        QCOMPARE(idsOf(rig.player.state().queue.mid(0, feed.size() - 3)), idsOf(feed.mid(3)));
        QCOMPARE(rig.player.state().track->id, feed[3].id);
        QVERIFY(!rig.catalogue.state().isDiscoverLoaded); // a fresh feed next time
        QCOMPARE(network.count("/wave/next"), feed.size() - 3 < 16 ? 1 : 0);

        // The page now lists what comes next from the cursor; a row jumps there.
        rig.settle();
        QVERIFY(page.upNext());
        QCOMPARE(rows.data(rows.index(0), TrackListModel::TrackIdRole).toString(), feed[3].id);
        QVERIFY(rows.isCurrent(0));
        QVERIFY(!rows.isCurrent(1));
        actions.start(&rows, 2);
        QCOMPARE(rig.player.state().cursor, 2);
        QCOMPARE(rig.player.state().track->id, feed[5].id);

        // The current track's row plays or pauses, in the wave as anywhere.
        rig.settle();
        QVERIFY(rows.isCurrent(0));
        RecordingOutput output;
        rig.player.setOutput(&output);
        output.calls.clear();
        actions.start(&rows, 0);
        QCOMPARE(output.calls, QStringList{"toggle"});
        QCOMPARE(rig.player.state().cursor, 2);
        rig.player.setOutput(nullptr);
    }

    void startWithoutTracksAsksTheService() {
        Rig rig(*access);
        QVERIFY(QCoro::waitFor(rig.radio.startWave({}, 0)));
        QCOMPARE(firstAsks(), 1);
        QCOMPARE(network.count("/wave/feed"), 0);
        QCOMPARE(int(rig.player.state().queue.size()), 15);
        QVERIFY(rig.player.state().isWave());
        // A start past the list's end is a start without tracks.
        QVERIFY(QCoro::waitFor(rig.radio.startWave(allTracks.mid(0, 3), 7)));
        QCOMPARE(firstAsks(), 2);
    }

    void continuationTriesThreeTimes() {
        Rig rig(*access);
        const QList<Track> queue = knownOnlyQueue();
        rig.playWave(queue, int(queue.size()) - 1);
        rig.settle();
        QCOMPARE(nextRequests(), 1); // the automatic extension, now cooling down
        rig.player.nextTrack();      // past the end: the continuation ignores the cooldown
        QTRY_COMPARE_WITH_TIMEOUT(nextRequests(), 4, 15000);
        rig.settle();
        QCOMPARE(rig.waits, QList<int>({2000, 2000}));
        QTest::qWait(300);
        QCOMPARE(nextRequests(), 4);
        QCOMPARE(rig.player.state().cursor, int(queue.size()) - 1); // stopped at the end
        QCOMPARE(rig.player.state().queue.size(), queue.size());
    }

    void continuationSharesTheExtensionInFlight() {
        Rig rig(*access);
        rig.playWave(allTracks.mid(0, 16), 15); // the last entry: an extension starts
        QCOMPARE(nextRequests(), 1);
        rig.player.nextTrack(); // past the end while it is out: the continuation waits for it
        QTRY_COMPARE_WITH_TIMEOUT(rig.player.state().cursor, 16, 10000);
        QCOMPARE(rig.player.state().track->id, rig.player.state().queue[16].id);
        // One request before the growth; any later one is the low-water refill after it.
        for (qsizetype i = 1; i < network.nextBodies.size(); ++i)
            QVERIFY(network.nextBodies[i]["exclude"].toArray().size() > 16);
        QVERIFY(rig.waits.isEmpty());
    }

    void nothingWithoutASession() {
        Rig rig(*access);
        rig.playWave(allTracks.mid(0, 20));
        token.clear();
        QVERIFY(!QCoro::waitFor(rig.radio.startWave(allTracks, 0)));
        QCOMPARE(rig.player.state().track->id, allTracks[0].id);
        const QFuture<bool> extended = rig.radio.extendWave();
        QVERIFY(extended.isFinished());
        QVERIFY(!extended.result());
        rig.player.seekTo(5);
        rig.player.nextTrack();
        rig.radio.dislikeCurrent();
        QCOMPARE(rig.player.state().cursor, 1); // no dislike, so no move either
        QTest::qWait(300);
        QCOMPARE(network.count("/wave/next"), 0);
        QCOMPARE(network.count("/wave/feedback"), 0);
        QVERIFY(!rig.status.state().loading);
    }

    // Last: it turns every track down for the admin account.
    void startFallsBackToTheDiscoverList() {
        token = service.signInAs("admin");
        QVERIFY(!token.isEmpty());
        for (const Track& t : allTracks)
            QVERIFY(service
                        .post("/wave/feedback",
                              {{"track_id", t.id}, {"kind", "dislike"}, {"played_seconds", 1}},
                              token)
                        .status < 300);
        network.clear();
        CatalogueService catalogue(*access);
        const QList<Track> discover = QCoro::waitFor(catalogue.discover());
        QVERIFY(!discover.isEmpty());

        Rig rig(*access);
        QVERIFY(QCoro::waitFor(rig.radio.startWave()));
        QCOMPARE(network.count("/wave/next"), 1);
        QCOMPARE(network.count("/wave/feed"), 1);
        QCOMPARE(idsOf(rig.player.state().queue.mid(0, discover.size())), idsOf(discover));
        QVERIFY(rig.player.state().isWave());
        QVERIFY(!rig.catalogue.state().isDiscoverLoaded);
    }
};

QTEST_GUILESS_MAIN(WaveRadioTest)
#include "WaveRadioTest.moc"
