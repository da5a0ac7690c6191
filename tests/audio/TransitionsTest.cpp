/*
 * Checks the rules that decide how one track passes into the next: the length of the transition,
 * whether a stream link has to be fetched again before playing, and which transition mode is kept
 * in the preferences. The first two are called directly with built tracks and a fixed clock, so no
 * sound, network or real time is involved. The mode is tested through a store on a preferences
 * file in a temporary directory. Slots ending in `_data` fill the rows that the slot of the same
 * name then runs through one by one.
 */
#include "audio/Transitions.h"
#include "TrackBuilders.h"
#include "audio/TransitionsStore.h"
#include "prefs/Preferences.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

using namespace zefo;

// Test columns carry their values through Qt's meta-type system, so Track has to be known to it
// before `addColumn<Track>` and `QFETCH(Track, …)` can use it.
Q_DECLARE_METATYPE(zefo::Track)

namespace {

// A track by `artist`, `seconds` long, on `album` (null: on none).
Track song(const QString& album, const QString& artist, double seconds) {
    TrackBuilder built = track("t0001").artist(artist).seconds(seconds);
    // Null and empty differ here: `song({}, …)` leaves the builder's album untouched, while
    // `song("", …)` sets an empty one.
    if (!album.isNull())
        built.album(album);
    return built;
}

constexpr qint64 kNow = 1'800'000'000'000; // a fixed "now" in ms

// `exp` counts seconds while kNow is in milliseconds, hence the division: 240 gives
// exp=1800000240.
QString linkExpiringIn(qint64 seconds) {
    return QStringLiteral("http://127.0.0.1:8080/media/ytmusic/abc?exp=%1&sig=x")
        .arg((kNow / 1000) + seconds);
}

} // namespace

class TransitionsTest : public QObject {
    Q_OBJECT
private slots:
    void transitionLength_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<Track>("current");
        QTest::addColumn<Track>("next");
        QTest::addColumn<double>("seconds");
        const Track a1 = song("Album A", "Mira Vale", 200);
        const Track a1b = song("Album A", "Mira Vale", 240);
        const Track short130 = song("Album B", "Mira Vale", 130);
        const Track b = song("Album B", "Mira Vale", 260);
        QTest::addRow("off") << "off" << a1 << a1b << 0.0;
        QTest::addRow("fixed 2") << "2" << a1 << b << 2.0;
        // A fixed mode ignores the album: the pair that gets 0.35 s in smart mode gets the full 4
        // s here.
        QTest::addRow("fixed 4 inside an album") << "4" << a1 << a1b << 4.0;
        QTest::addRow("fixed 8") << "8" << a1 << b << 8.0;
        // Smart mode shortens the transition to 0.35 s only when album and artist both match; the
        // next rows break one condition at a time and fall back to 4 s.
        QTest::addRow("smart, same album and artist") << "smart" << a1 << a1b << 0.35;
        QTest::addRow("smart, same album, other artist")
            << "smart" << a1 << song("Album A", "Someone Else", 240) << 4.0;
        QTest::addRow("smart, album text differs in case")
            << "smart" << a1 << song("album a", "Mira Vale", 240) << 4.0;
        QTest::addRow("smart, both without album")
            << "smart" << song({}, "Mira Vale", 200) << song({}, "Mira Vale", 200) << 4.0;
        // Two empty album names are equal as text, yet must not count as a shared album.
        QTest::addRow("smart, both with an empty album")
            << "smart" << song("", "Mira Vale", 200) << song("", "Mira Vale", 200) << 4.0;
        QTest::addRow("smart, other album, one of 2:10") << "smart" << a1 << short130 << 2.0;
        // The limit is exclusive: 130 s shortens the transition to 2 s, exactly 150 s still gets 4
        // s.
        QTest::addRow("smart, shorter exactly 2:30")
            << "smart" << a1 << song("Album B", "Mira Vale", 150) << 4.0;
        QTest::addRow("smart, two long tracks") << "smart" << a1 << b << 4.0;
        // A duration of 0 means unknown, so it must not pass for a track shorter than 150 s.
        QTest::addRow("smart, unknown duration")
            << "smart" << a1 << song("Album B", "Mira Vale", 0) << 4.0;
    }
    void transitionLength() {
        QFETCH(QString, mode);
        QFETCH(Track, current);
        QFETCH(Track, next);
        QFETCH(double, seconds);
        QCOMPARE(transitionSeconds(mode, current, next), seconds);
    }

    void streamLinkRenewal_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("streamUrl"); // null: absent
        QTest::addColumn<bool>("needed");
        QTest::addRow("catalogue track without link") << "t0001" << QString() << false;
        // Only ids starting with `ytmusic:` are ever renewed: this link ran out 100 s before kNow
        // and is still left alone.
        QTest::addRow("yandex track with old link") << "yandex:42" << linkExpiringIn(-100) << false;
        QTest::addRow("ytmusic without link") << "ytmusic:abc" << QString() << true;
        QTest::addRow("ytmusic, unparsable link") << "ytmusic:abc"
                                                  << "::not a url" << true;
        QTest::addRow("ytmusic, relative link") << "ytmusic:abc"
                                                << "/media/ytmusic/abc?exp=9" << true;
        QTest::addRow("ytmusic, no exp") << "ytmusic:abc"
                                         << "http://127.0.0.1/media/ytmusic/abc?sig=x" << true;
        QTest::addRow("ytmusic, empty exp")
            << "ytmusic:abc"
            << "http://127.0.0.1/media/ytmusic/abc?exp=&sig=x" << true;
        QTest::addRow("ytmusic, exp not a number")
            << "ytmusic:abc"
            << "http://127.0.0.1/media/ytmusic/abc?exp=soon" << true;
        QTest::addRow("ytmusic, expires in 4 minutes")
            << "ytmusic:abc" << linkExpiringIn(240) << true;
        // A link is renewed when less than 300 s remain, so 240 needs it and exactly 300 does not.
        QTest::addRow("ytmusic, expires in exactly 5 minutes")
            << "ytmusic:abc" << linkExpiringIn(300) << false;
        QTest::addRow("ytmusic, expires in 6 minutes")
            << "ytmusic:abc" << linkExpiringIn(360) << false;
        QTest::addRow("ytmusic, expired") << "ytmusic:abc" << linkExpiringIn(-60) << true;
        QTest::addRow("ytmusic identity key, fresh")
            << "ytmusic:mira vale|night drive" << linkExpiringIn(3 * 3600) << false;
    }
    void streamLinkRenewal() {
        QFETCH(QString, id);
        QFETCH(QString, streamUrl);
        QFETCH(bool, needed);
        // Starts without a link, so a row with a null `streamUrl` tests a track that truly has
        // none.
        TrackBuilder t = track(id).noStream();
        if (!streamUrl.isNull())
            t.stream(streamUrl);
        QCOMPARE(needsStreamLink(t, kNow), needed);
    }

    void videoIdDropsThePrefix() {
        QCOMPARE(streamLinkVideoId(track("ytmusic:dQw4w9WgXcQ")), QStringLiteral("dQw4w9WgXcQ"));
    }

    void storedMode_data() {
        QTest::addColumn<QString>("stored"); // null: key missing
        QTest::addColumn<QString>("mode");
        QTest::addRow("missing") << QString() << "smart";
        QTest::addRow("off") << "off"
                             << "off";
        QTest::addRow("8") << "8"
                           << "8";
        QTest::addRow("unknown") << "16"
                                 << "smart";
        QTest::addRow("wrong case") << "OFF"
                                    << "smart";
    }
    void storedMode() {
        QFETCH(QString, stored);
        QFETCH(QString, mode);
        QTemporaryDir dir;
        FilePreferences prefs(dir.filePath("prefs.ini"));
        // Written before the store is built, so the mode compared below is the one the store
        // starts with; a null row leaves the key missing.
        if (!stored.isNull())
            QVERIFY(prefs.set(TransitionsStore::kPreferenceKey, stored));
        TransitionsStore store(prefs);
        QCOMPARE(store.state().mode, mode);
    }

    // The inner block ends the first store's life; the second one can know the mode only from the
    // preferences.
    void setModeIsStoredAndSurvivesARestart() {
        QTemporaryDir dir;
        FilePreferences prefs(dir.filePath("prefs.ini"));
        {
            TransitionsStore store(prefs);
            QStringList heard;
            // Hears one change for three calls: repeating the current mode and passing an unknown
            // one both leave the subscribers alone.
            auto off = store.subscribe(
                [&](const TransitionsState& now, const TransitionsState&) { heard << now.mode; });
            store.setMode(QStringLiteral("4"));
            store.setMode(QStringLiteral("4"));
            store.setMode(QStringLiteral("fast")); // not a mode: ignored
            QCOMPARE(heard, QStringList{"4"});
            off.reset();
        }
        QCOMPARE(prefs.get(TransitionsStore::kPreferenceKey), std::optional<QString>("4"));
        TransitionsStore again(prefs);
        QCOMPARE(again.state().mode, QStringLiteral("4"));
    }

    void unreadableStoreGivesSmartAndStillSwitches() {
        QTemporaryDir dir;
        // A directory where the file should be: neither readable nor writable as a store.
        const QString path = dir.filePath("prefs.ini");
        QVERIFY(QDir().mkpath(path));
        FilePreferences prefs(path);
        TransitionsStore store(prefs);
        QCOMPARE(store.state().mode, QStringLiteral("smart"));
        // The choice cannot be written to a directory, but it still has to hold in memory for as
        // long as the store lives.
        store.setMode(QStringLiteral("off"));
        QCOMPARE(store.state().mode, QStringLiteral("off"));
    }
};

QTEST_GUILESS_MAIN(TransitionsTest)
#include "TransitionsTest.moc"
