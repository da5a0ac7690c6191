// Play reports reach the service after min(30, max(1, 0.9 × duration)) seconds of play, once
// per start of a track, never for "yandex:" tracks and never without a session token.
#include "player/PlayReport.h"
#include "CountingNetwork.h"
#include "RecordingOutput.h"
#include "ServiceFixture.h"
#include "api/ApiClient.h"
#include "player/PlayerStore.h"
#include "prefs/Preferences.h"
#include "services/ServiceAccess.h"

#include <QTemporaryDir>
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

    static Track track(const QString& id, double duration) {
        Track t;
        t.id = id;
        t.title = QStringLiteral("Песня ") + id;
        t.artist = QStringLiteral("Orbit Lane");
        t.durationSeconds = duration;
        t.coverUrl = QStringLiteral("https://c/") + id;
        t.streamUrl = QStringLiteral("https://s/") + id;
        return t;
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
        QTemporaryDir dir;
        FilePreferences preferences(dir.filePath("prefs.ini"));
        PlayerStore player(preferences, access.get());
        RecordingOutput output;
        player.setOutput(&output);
        player.playQueue({track(id, duration)}, 0);
        const int before = reports();
        player.reportPlay(below);
        QCOMPARE(player.reportedTrackId(), std::nullopt);
        player.updatePosition(atThreshold);
        QCOMPARE(player.reportedTrackId(), id);
        player.reportPlay(atThreshold + 5); // once per start
        QTRY_VERIFY(recentlyPlayed().contains(id));
        QCOMPARE(reports(), before + 1);
    }

    void loopedTrackIsReportedOnEveryPass() {
        QTemporaryDir dir;
        FilePreferences preferences(dir.filePath("prefs.ini"));
        PlayerStore player(preferences, access.get());
        player.cycleRepeat();
        player.cycleRepeat(); // "one"
        player.playQueue({track("ytmusic:loopedtrack", 10)}, 0);
        const int before = reports();
        player.reportPlay(9);
        player.advance(+1, true); // the natural end restarts it
        player.reportPlay(9);
        QTRY_COMPARE(reports(), before + 2);
    }

    void neverReportedTracks() {
        QTemporaryDir dir;
        FilePreferences preferences(dir.filePath("prefs.ini"));
        PlayerStore player(preferences, access.get());
        const int before = reports();
        player.reportPlay(100); // no current track
        player.playQueue({track("yandex:123", 60)}, 0);
        player.reportPlay(59);
        QCOMPARE(player.reportedTrackId(), QStringLiteral("yandex:123"));
        const QString saved = token;
        token.clear();
        player.playQueue({track("ytmusic:signedout1", 60)}, 0);
        player.reportPlay(59);
        token = saved;
        QTest::qWait(200);
        QCOMPARE(reports(), before);
        QVERIFY(!recentlyPlayed().contains("yandex:123"));
    }

    void refusedReportIsDropped() {
        QTemporaryDir dir;
        FilePreferences preferences(dir.filePath("prefs.ini"));
        PlayerStore player(preferences, access.get());
        const QString saved = token;
        token = QStringLiteral("revoked");
        player.playQueue({track("ytmusic:refusedrep1", 60)}, 0);
        const int before = reports();
        player.reportPlay(40);
        player.reportPlay(50);
        QTRY_COMPARE(reports(), before + 1);
        QTest::qWait(100);
        QCOMPARE(reports(), before + 1); // not retried
        token = saved;
    }
};

QTEST_GUILESS_MAIN(PlayReportTest)
#include "PlayReportTest.moc"
