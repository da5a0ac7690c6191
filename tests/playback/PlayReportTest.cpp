// Play reports reach the service after min(30, max(1, 0.9 × duration)) seconds of play, once
// per start of a track, never for "yandex:" tracks and never without a session token.
#include "player/PlayReport.h"
#include "CountingNetwork.h"
#include "PlayerRig.h"
#include "ServiceFixture.h"
#include "TrackBuilders.h"
#include "api/ApiClient.h"
#include "services/ServiceAccess.h"

#include <QTest>

using namespace zefo;

class PlayReportTest : public QObject {
    Q_OBJECT

    ServiceFixture service;
    CountingNetwork network;
    std::unique_ptr<ApiClient> api;
    std::unique_ptr<ServiceAccess> access;
    QString token;

    int reports() const { return network.count("/player/play"); }
    QStringList recentlyPlayed() {
        QStringList ids;
        for (const QJsonValue& item :
             service.get("/library/tracks?limit=50", token).at("items").toArray())
            ids << item.toObject().value("id").toString();
        return ids;
    }

    static Track song(const QString& id, double duration) {
        return track(id)
            .title(QStringLiteral("Песня ") + id)
            .artist("Orbit Lane")
            .seconds(duration)
            .cover(QStringLiteral("https://c/") + id);
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(service.start(), qPrintable(service.lastError()));
        api = std::make_unique<ApiClient>(ApiAddresses(service.origin()), &network);
        access = std::make_unique<ServiceAccess>(*api, [this] { return token; });
        token = service.signInAs("listener");
        QVERIFY(!token.isEmpty());
    }

    void threshold_data() {
        QTest::addColumn<double>("duration");
        QTest::addColumn<double>("threshold");
        QTest::addRow("unknown") << 0.0 << 1.0;
        QTest::addRow("negative") << -5.0 << 1.0;
        QTest::addRow("very short") << 0.5 << 1.0;
        QTest::addRow("20 s") << 20.0 << 18.0;
        QTest::addRow("33.3 s") << 33.3 << 29.97;
        QTest::addRow("200 s") << 200.0 << 30.0;
    }
    void threshold() {
        QFETCH(double, duration);
        QFETCH(double, threshold);
        QCOMPARE(playReportThreshold(duration), threshold);
    }

    void reportsOncePerStartAfterTheThreshold_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<double>("duration");
        QTest::addColumn<double>("below");
        QTest::addColumn<double>("atThreshold");
        QTest::addRow("unknown duration after 1 s") << "ytmusic:aaaaaaaaaa1" << 0.0 << 0.9 << 1.0;
        QTest::addRow("20 s track after 18 s") << "ytmusic:aaaaaaaaaa2" << 20.0 << 17.9 << 18.0;
        QTest::addRow("200 s track after 30 s") << "t0002" << 200.0 << 29.5 << 30.0;
    }
    void reportsOncePerStartAfterTheThreshold() {
        QFETCH(QString, id);
        QFETCH(double, duration);
        QFETCH(double, below);
        QFETCH(double, atThreshold);
        PlayerRig player(access.get());
        player.store.playQueue({song(id, duration)}, 0);
        const int before = reports();
        player.reports().positionChanged(below);
        QCOMPARE(reports(), before);
        player.reports().positionChanged(atThreshold);
        QTRY_COMPARE(reports(), before + 1);
        player.reports().positionChanged(atThreshold + 5); // once per start
        QTRY_VERIFY(recentlyPlayed().contains(id));
        QCOMPARE(reports(), before + 1);
    }

    void loopedTrackIsReportedOnEveryPass() {
        PlayerRig player(access.get());
        player.store.cycleRepeat();
        player.store.cycleRepeat(); // "one"
        player.store.playQueue({song("ytmusic:loopedtrack", 10)}, 0);
        const int before = reports();
        player.reports().positionChanged(9);
        player.reports().trackEnded(); // the natural end restarts it
        player.reports().positionChanged(9);
        QTRY_COMPARE(reports(), before + 2);
    }

    void neverReportedTracks() {
        PlayerRig player(access.get());
        const int before = reports();
        player.reports().positionChanged(100); // no current track
        player.store.playQueue({song("yandex:123", 60)}, 0);
        player.reports().positionChanged(59);
        QCOMPARE(reports(), before);
        const QString saved = token;
        token.clear();
        player.store.playQueue({song("ytmusic:signedout1", 60)}, 0);
        player.reports().positionChanged(59);
        token = saved;
        QTest::qWait(200);
        QCOMPARE(reports(), before);
        QVERIFY(!recentlyPlayed().contains("yandex:123"));
    }

    void refusedReportIsDropped() {
        PlayerRig player(access.get());
        const QString saved = token;
        token = QStringLiteral("revoked");
        player.store.playQueue({song("ytmusic:refusedrep1", 60)}, 0);
        const int before = reports();
        player.reports().positionChanged(40);
        player.reports().positionChanged(50);
        QTRY_COMPARE(reports(), before + 1);
        QTest::qWait(100);
        QCOMPARE(reports(), before + 1); // not retried
        token = saved;
    }
};

QTEST_GUILESS_MAIN(PlayReportTest)
#include "PlayReportTest.moc"
