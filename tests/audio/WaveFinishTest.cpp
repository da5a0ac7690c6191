// A wave track that plays out through a real crossfade earns one "finish" for the track that
// ended, with the seconds heard; the crossfade itself goes on as in any other queue.
#include "CountingNetwork.h"
#include "OutputRig.h"
#include "services/CatalogueService.h"
#include "services/YtMusicService.h"
#include "stores/CatalogueStore.h"
#include "stores/WaveSettingsStore.h"
#include "wave/WaveRadio.h"
#include "wave/WaveStatusStore.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <clocale>

using namespace zefo;

namespace {

// The real network, keeping the body of every wave feedback.
class FeedbackNetwork : public CountingNetwork {
public:
    QList<QJsonObject> feedback;

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request,
                                 QIODevice* data) override {
        // Requests without a body come with a null `data`. The body is peeked, not read, so it is
        // still there in full when the base class sends it, and it is kept before the request goes
        // out.
        if (data && request.url().path() == QLatin1String("/wave/feedback"))
            feedback << QJsonDocument::fromJson(data->peek(data->size())).object();
        return CountingNetwork::createRequest(op, request, data);
    }
};

} // namespace

class WaveFinishTest : public QObject {
    Q_OBJECT

    ServiceFixture service;

private Q_SLOTS:
    void initTestCase() {
        // On Unix the Qt application object adopts the user's locale; setting this back keeps a
        // decimal point in numbers that C library code parses or prints.
        std::setlocale(LC_NUMERIC, "C");
        QVERIFY2(service.start(), qPrintable(service.lastError()));
    }

    void playedOutTrackFinishesThroughTheCrossfade() {
        OutputRig rig(service, "2");
        rig.build();
        FeedbackNetwork network;
        ApiClient api(ApiAddresses(service.origin()), &network);
        const ServiceAccess access(api, [&rig] { return rig.token; });
        CatalogueService catalogueService(access);
        YtMusicService ytmusic(access);
        WaveSettingsStore settings(rig.preferences);
        CatalogueStore catalogue(access, catalogueService, ytmusic, settings);
        WaveStatusStore status;
        // Never called directly: it only has to live while the player plays. Declared after the
        // rig and the stores it refers to, it is destroyed before them.
        WaveRadio radio(access, *rig.player, settings, catalogue, status);

        const QList<Track> tracks = rig.tracks({"t0001", "t0002", "t0003"});
        bool crossfadedIn = false;
        // Samples the output at the moment the player moves to t0002, since a check made after the
        // wait below could come when the 2-s fade is already over.
        auto watch = rig.player->subscribe([&](const PlayerState& now, const PlayerState&) {
            if (!crossfadedIn && now.track && now.track->id == "t0002")
                crossfadedIn = rig.output->crossfading();
        });
        PlayOptions options;
        options.context = QStringLiteral("wave");
        // Starting 12 s before the end leaves about 10 s of real playing before the 2-s crossfade,
        // well within the 20-s wait.
        options.startAt = tracks.first().durationSeconds - 12;
        rig.player->playQueue(tracks, 0, options);

        QTRY_VERIFY_WITH_TIMEOUT(rig.current() == "t0002", 20000);
        watch.reset();
        QVERIFY(crossfadedIn);
        QCOMPARE(rig.listens, QStringList{"ended t0001"});
        QTRY_COMPARE_WITH_TIMEOUT(network.count("/wave/feedback"), 1, 5000);
        const QJsonObject finish = network.feedback.constFirst();
        QCOMPARE(finish["kind"].toString(), "finish");
        QCOMPARE(finish["track_id"].toString(), "t0001");
        // Heard up to the crossfade, 2 s before the end.
        const int heard = finish["played_seconds"].toInt();
        const int duration = int(tracks.first().durationSeconds);
        // Playing began 12 s before the end, so a value this close to the duration is a position
        // in the track, not the time spent listening. For a 200-s track, 197 to 200 passes.
        QVERIFY2(heard >= duration - 3 && heard <= duration, qPrintable(QString::number(heard)));
        // Leaves time for a second report to show up, so the count proves that the finish was sent
        // once.
        QTest::qWait(300);
        QCOMPARE(network.count("/wave/feedback"), 1);
    }
};

QTEST_GUILESS_MAIN(WaveFinishTest)
#include "WaveFinishTest.moc"
