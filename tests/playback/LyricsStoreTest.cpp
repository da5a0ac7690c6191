// The lyrics store against the running service: the request it sends, each kind of lyrics
// the service has, the cache (a 404 is asked once, a failure again), answers that arrive
// for a track the store has left, and how the store follows the player's track.
#include "CountingNetwork.h"
#include "PlaybackRigs.h"
#include "ServiceFixture.h"
#include "TrackBuilders.h"
#include "api/ApiClient.h"
#include "player/PlayerStore.h"
#include "prefs/Preferences.h"
#include "services/ServiceAccess.h"

#include <QTemporaryDir>
#include <QTest>

using namespace zefo;

Q_DECLARE_METATYPE(zefo::Track)

namespace {

// The real network, remembering the address of every lyrics request.
class LyricsNetwork : public CountingNetwork {
public:
    QList<QUrl> lyricsRequests;

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request,
                                 QIODevice* data) override {
        if (request.url().path() == QLatin1String("/lyrics"))
            lyricsRequests << request.url();
        return CountingNetwork::createRequest(op, request, data);
    }
};

Track track(const QString& id, const QString& title, const QString& artist, double duration) {
    return TrackBuilder(id).title(title).artist(artist).seconds(duration);
}

// Demo tracks of the service with each kind of lyrics.
const Track kSynced = track("t0002", "Harbour Lights", "Lantern Hall", 200);
const Track kPlain = track("t0003", "Slow Satellites", "Lantern Hall", 180);
const Track kNone = track("t0004", "Static Bloom", "Lantern Hall", 170);
const Track kInstrumental = track("t0030", "Rainy Desk", "Paper Moons", 150);

} // namespace

class LyricsStoreTest : public QObject {
    Q_OBJECT

    ServiceFixture service;
    LyricsNetwork network;
    std::unique_ptr<ApiClient> api;
    std::unique_ptr<ServiceAccess> access;
    QString token;
    QTemporaryDir dir;
    std::unique_ptr<FilePreferences> preferences;

    int requests() const { return network.count("/lyrics"); }

    static void waitSettled(const LyricsStore& store) {
        QTRY_VERIFY_WITH_TIMEOUT(store.state().status != LyricsStatus::Loading, 10000);
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(service.start(), qPrintable(service.lastError()));
        api = std::make_unique<ApiClient>(ApiAddresses(service.origin()), &network);
        access = std::make_unique<ServiceAccess>(*api, [this] { return token; });
        token = service.signInAs("listener");
        QVERIFY(!token.isEmpty());
        preferences = std::make_unique<FilePreferences>(dir.filePath("prefs.ini"));
    }

    void queryRules_data() {
        QTest::addColumn<Track>("track");
        QTest::addColumn<QString>("query");
        QTest::addRow("duration known") << track("t0002", "Harbour Lights", "Lantern Hall", 200.4)
                                        << "title=Harbour+Lights&artist=Lantern+Hall&duration=200";
        QTest::addRow("duration rounded")
            << track("t0002", "Harbour Lights", "Lantern Hall", 187.5)
            << "title=Harbour+Lights&artist=Lantern+Hall&duration=188";
        QTest::addRow("duration unknown") << track("t0002", "Harbour Lights", "Lantern Hall", 0)
                                          << "title=Harbour+Lights&artist=Lantern+Hall";
        QTest::addRow("duration negative") << track("t0002", "Harbour Lights", "Lantern Hall", -4)
                                           << "title=Harbour+Lights&artist=Lantern+Hall";
        QTest::addRow("11-character video id")
            << track("ytmusic:aB3_-x9Zq0w", "Night Drive", "Lantern Hall", 0)
            << "title=Night+Drive&artist=Lantern+Hall&video_id=aB3_-x9Zq0w";
        QTest::addRow("longer YouTube Music key")
            << track("ytmusic:aB3_-x9Zq0wXY", "Night Drive", "Lantern Hall", 0)
            << "title=Night+Drive&artist=Lantern+Hall";
        QTest::addRow("shorter YouTube Music key")
            << track("ytmusic:aB3_-x9Zq0", "Night Drive", "Lantern Hall", 0)
            << "title=Night+Drive&artist=Lantern+Hall";
        QTest::addRow("character outside the video id set")
            << track("ytmusic:aB3_-x9Zq0.", "Night Drive", "Lantern Hall", 0)
            << "title=Night+Drive&artist=Lantern+Hall";
        QTest::addRow("texts form-encoded")
            << track("t0011", "Don't Wait Up", "Orbit Lane & Зимний", 201)
            << "title=Don%27t+Wait+Up&artist=Orbit+Lane+%26+%D0%97%D0%B8%D0%BC%D0%BD%D0%B8%D0%B9"
               "&duration=201";
    }
    void queryRules() {
        QFETCH(Track, track);
        QFETCH(QString, query);
        LyricsStore store(*access);
        network.lyricsRequests.clear();
        store.load(track);
        QCOMPARE(network.lyricsRequests.size(), 1);
        QCOMPARE(network.lyricsRequests.constFirst().query(QUrl::FullyEncoded), query);
        waitSettled(store);
        // The service understood the request: an answer or "none found", never an error.
        QVERIFY(store.state().status != LyricsStatus::Error);
    }

    // Through the music stores' wiring: the player's track, the panel opened.
    void contentKinds_data() {
        QTest::addColumn<Track>("track");
        QTest::addColumn<LyricsStatus::Value>("status");
        QTest::addColumn<LyricsContent::Value>("content");
        QTest::addRow("synced") << kSynced << LyricsStatus::Ready << LyricsContent::Synced;
        QTest::addRow("plain") << kPlain << LyricsStatus::Ready << LyricsContent::Plain;
        QTest::addRow("instrumental")
            << kInstrumental << LyricsStatus::Ready << LyricsContent::Instrumental;
        QTest::addRow("none") << kNone << LyricsStatus::Missing << LyricsContent::Missing;
    }
    void contentKinds() {
        QFETCH(Track, track);
        QFETCH(LyricsStatus::Value, status);
        QFETCH(LyricsContent::Value, content);
        PlayerStore player(*preferences, nullptr);
        LyricsRig lyrics(*access, player);
        player.playQueue({track}, 0);
        lyrics.store().open();
        QCOMPARE(lyrics.view().content(), LyricsContent::Loading);
        QTRY_COMPARE_WITH_TIMEOUT(lyrics.view().status(), status, 10000);
        QCOMPARE(lyrics.view().content(), content);
        QCOMPARE(lyrics.view().trackId(), track.id);

        const LyricLinesModel& lines = *lyrics.view().lines();
        if (content == LyricsContent::Synced || content == LyricsContent::Plain) {
            QVERIFY(lines.rowCount() > 8);
            const auto time = [&](int row) {
                return lines.data(lines.index(row), LyricLinesModel::TimeMsRole).toLongLong();
            };
            if (content == LyricsContent::Synced) {
                // Start times that never go back, the first one after the start.
                QVERIFY(time(0) > 0);
                for (int row = 1; row < lines.rowCount(); ++row)
                    QVERIFY(time(row) >= time(row - 1));
                // Before the first line nothing is sung; from its lead on, it is.
                player.seekTo(double(time(0) - 301) / 1000);
                QCOMPARE(lyrics.view().activeIndex(), -1);
                player.seekTo(double(time(0) - 300) / 1000);
                QCOMPARE(lyrics.view().activeIndex(), 0);
                // A click on the fourth line seeks there.
                lyrics.view().seekToLine(3);
                QCOMPARE(player.state().positionSeconds, double(time(3)) / 1000);
                QCOMPARE(lyrics.view().activeIndex(), 3);
            } else {
                QCOMPARE(time(0), -1);
                lyrics.view().seekToLine(3); // plain lines do not seek
                QCOMPARE(player.state().positionSeconds, 0.0);
                QCOMPARE(lyrics.view().activeIndex(), -1);
            }
            const auto texts = [&] {
                QStringList all;
                for (int row = 0; row < lines.rowCount(); ++row)
                    all << lines.data(lines.index(row), LyricLinesModel::TextRole).toString();
                return all;
            }();
            QVERIFY(texts.contains(QString())); // pauses between verses
            QCOMPARE(
                lines.data(lines.index(texts.indexOf(QString())), LyricLinesModel::IsBreakRole),
                true);
        } else {
            QCOMPARE(lines.rowCount(), 0);
        }
    }

    void shownTracksComeFromTheCache() {
        LyricsStore store(*access);
        const int before = requests();
        store.load(kNone);
        waitSettled(store);
        QCOMPARE(store.state().status, LyricsStatus::Missing);
        store.load(kSynced);
        waitSettled(store);
        QCOMPARE(store.state().status, LyricsStatus::Ready);
        QCOMPARE(requests(), before + 2);

        // Back and forth: shown at once, without asking the service again.
        store.load(kNone);
        QCOMPARE(store.state().status, LyricsStatus::Missing);
        QCOMPARE(store.state().trackId, kNone.id);
        store.load(kSynced);
        QCOMPARE(store.state().status, LyricsStatus::Ready);
        QVERIFY(store.state().lyrics && store.state().lyrics->synced);
        store.load(kSynced);
        QTest::qWait(100);
        QCOMPARE(requests(), before + 2);
    }

    void failureIsAskedAgain() {
        PlayerStore player(*preferences, nullptr);
        LyricsRig lyrics(*access, player);
        lyrics.store().open();
        const QString saved = token;
        token = QStringLiteral("revoked");
        const int before = requests();
        player.playQueue({kPlain}, 0);
        QTRY_COMPARE_WITH_TIMEOUT(lyrics.view().status(), LyricsStatus::Error, 10000);
        QCOMPARE(lyrics.view().content(), LyricsContent::Failed);
        QVERIFY(!lyrics.store().cached(kPlain.id)); // a failure is not kept

        // A new session token loads the same track again.
        token = saved;
        lyrics.accountChanged({true, true}, {false, false});
        QCOMPARE(lyrics.view().status(), LyricsStatus::Loading);
        QTRY_COMPARE_WITH_TIMEOUT(lyrics.view().status(), LyricsStatus::Ready, 10000);
        QCOMPARE(lyrics.view().content(), LyricsContent::Plain);
        QCOMPARE(requests(), before + 2);
    }

    void answerForAnEarlierTrackOnlyFillsTheCache() {
        LyricsStore store(*access);
        QList<LyricsState> seen;
        auto stop =
            store.subscribe([&](const LyricsState& now, const LyricsState&) { seen << now; });
        const int before = requests();
        store.load(kSynced);
        store.load(kPlain); // the listener skipped before the first answer came
        QTRY_VERIFY_WITH_TIMEOUT(store.cached(kSynced.id) && store.cached(kPlain.id), 10000);
        stop.reset();
        QCOMPARE(store.state().trackId, kPlain.id);
        QCOMPARE(store.state().status, LyricsStatus::Ready);
        QVERIFY(store.state().lyrics && !store.state().lyrics->synced);
        for (const LyricsState& state : seen)
            QVERIFY2(!(state.lyrics && state.lyrics->synced), "the skipped track's words shown");

        store.load(kSynced); // the skipped track's answer was kept
        QCOMPARE(store.state().status, LyricsStatus::Ready);
        QVERIFY(store.state().lyrics && store.state().lyrics->synced);
        QCOMPARE(requests(), before + 2);
    }

    void oneRequestPerTrackInFlight() {
        LyricsStore store(*access);
        const int before = requests();
        store.load(kSynced);
        store.load(kPlain);
        store.load(kSynced); // back before its answer: the request already out will do
        QCOMPARE(store.state().status, LyricsStatus::Loading);
        QCOMPARE(requests(), before + 2);
        QTRY_COMPARE_WITH_TIMEOUT(store.state().status, LyricsStatus::Ready, 10000);
        QCOMPARE(store.state().trackId, kSynced.id);
        QVERIFY(store.state().lyrics && store.state().lyrics->synced);
        QTest::qWait(100);
        QCOMPARE(requests(), before + 2);
    }

    void fetchesOnlyWhileWantedWithTrackAndToken() {
        PlayerStore player(*preferences, nullptr);
        LyricsRig lyrics(*access, player);
        const int before = requests();
        player.playQueue({kInstrumental}, 0);
        QTest::qWait(100);
        QCOMPARE(requests(), before); // the panel is not wanted
        QCOMPARE(lyrics.view().status(), LyricsStatus::Idle);

        const QString saved = token;
        token.clear();
        lyrics.store().open();
        QTest::qWait(100);
        QCOMPARE(requests(), before); // signed out
        token = saved;

        lyrics.store().close();
        lyrics.store().open();
        QTRY_COMPARE_WITH_TIMEOUT(lyrics.view().content(), LyricsContent::Instrumental, 10000);
        player.playQueue({kNone}, 0); // a new track while open
        QTRY_COMPARE_WITH_TIMEOUT(lyrics.view().content(), LyricsContent::Missing, 10000);
        QCOMPARE(requests(), before + 2);
        QVERIFY(lyrics.store().state().isOpen); // track changes leave the panel open
    }
};

QTEST_GUILESS_MAIN(LyricsStoreTest)
#include "LyricsStoreTest.moc"
