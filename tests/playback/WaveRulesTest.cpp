// The wave's pure rules: what a listen event earns, the request bodies, the settings chip's
// label, the page's list and the arcs' pulse.
#include "wave/WaveRules.h"
#include "TrackBuilders.h"
#include "locale/CatalogReader.h"
#include "locale/LocaleStore.h"
#include "prefs/Preferences.h"
#include "wave/WavePageRules.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

using namespace zefo;

// Feeds hand-built values to the wave's free functions and compares what comes back, with no
// player, network or service running. The feedbackKind, chipLabel and pulse tests are table
// driven: Qt Test runs the matching _data slot first, then calls the test once for each row, and
// QFETCH reads the columns by name and type. The other tests build one queue, track or player
// state and check the result directly. They share no members, so the order in which they run does
// not matter.
class WaveRulesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A skip counts only before a limit: 30 seconds, or half the track when that is shorter. For a
    // 40 s track the limit is 20 s, so 19 earns a skip and 21 earns nothing. The limit itself is
    // already too late, as the 29.9 and 30 rows show. A zero or negative duration must not pull
    // the limit down to zero or below, so those rows fall back to 30 s.
    void feedbackKind_data() {
        QTest::addColumn<int>("reason");
        QTest::addColumn<double>("duration");
        QTest::addColumn<double>("position");
        QTest::addColumn<QString>("kind"); // empty: nothing is sent
        // The reason travels through the table as a plain int, so the enum needs no registration
        // with Qt's meta-type system; feedbackKind casts it back.
        const int skipped = int(ListenReason::Skipped);
        QTest::addRow("skip after 10 s of 3 min") << skipped << 180.0 << 10.0 << "skip";
        QTest::addRow("skip at 29.9 s of 3 min") << skipped << 180.0 << 29.9 << "skip";
        QTest::addRow("skip at 30 s of 3 min") << skipped << 180.0 << 30.0 << "";
        QTest::addRow("skip after 40 s of 3 min") << skipped << 180.0 << 40.0 << "";
        QTest::addRow("short track: half is the limit") << skipped << 40.0 << 19.0 << "skip";
        QTest::addRow("short track: past half") << skipped << 40.0 << 21.0 << "";
        QTest::addRow("unknown duration: 30 s") << skipped << 0.0 << 29.0 << "skip";
        QTest::addRow("unknown duration, late") << skipped << 0.0 << 31.0 << "";
        QTest::addRow("negative duration") << skipped << -5.0 << 12.0 << "skip";
        QTest::addRow("played out") << int(ListenReason::Ended) << 180.0 << 180.0 << "finish";
        // The position plays no part once a track has ended: 5 s of 180 would be an early skip,
        // yet it is a finish.
        QTest::addRow("ended early still finishes")
            << int(ListenReason::Ended) << 180.0 << 5.0 << "finish";
        // Both this position and the next row's are well inside the skip limit, so it is the
        // reason alone that keeps these events silent.
        QTest::addRow("back") << int(ListenReason::Back) << 180.0 << 2.0 << "";
        QTest::addRow("replaced") << int(ListenReason::Replaced) << 180.0 << 5.0 << "";
    }
    void feedbackKind() {
        QFETCH(int, reason);
        QFETCH(double, duration);
        QFETCH(double, position);
        QFETCH(QString, kind);
        const ListenEvent event{track("t1").seconds(duration), position, ListenReason(reason),
                                QStringLiteral("wave")};
        // An event that earns nothing gives an empty optional, which value_or turns into the empty
        // string the table uses for it.
        QCOMPARE(feedbackKindFor(event).value_or(QString()), kind);
    }

    // 230 tracks are 30 more than the exclude list takes, so the cut has to show: t0 to t29 go,
    // t30 to t229 stay.
    void nextBodyTakesTheQueueEnd() {
        const QJsonObject body = waveNextBody(numberedTracks(230), {"foreign", "calm"});
        const QJsonArray exclude = body["exclude"].toArray();
        QCOMPARE(int(exclude.size()), 200);
        QCOMPARE(exclude.first().toString(), "t30"); // queue order, the oldest 30 left out
        QCOMPARE(exclude.last().toString(), "t229");
        // Artists come from the last two entries in queue order, the newest last.
        QCOMPARE(body["recent_artists"].toArray(), QJsonArray({"Artist t228", "Artist t229"}));
        QCOMPARE(body["limit"].toInt(), 15);
        QCOMPARE(body["language"].toString(), "foreign");
        QCOMPARE(body["mood"].toString(), "calm");

        // With an empty queue and default settings the body still carries a language and a mood.
        const QJsonObject first = waveNextBody({}, {});
        QCOMPARE(first["exclude"].toArray(), QJsonArray());
        QCOMPARE(first["recent_artists"].toArray(), QJsonArray());
        QCOMPARE(first["language"].toString(), "any");
        QCOMPARE(first["mood"].toString(), "favorite");
    }

    void feedbackBody() {
        const Track t = track("ytmusic:aB3_-x9Zq0w")
                            .seconds(187.6)
                            .album("Night Album")
                            .cover("https://c/1.jpg");
        const QJsonObject body = waveFeedbackBody(t, "skip", 12.5);
        QCOMPARE(body["track_id"].toString(), t.id);
        QCOMPARE(body["kind"].toString(), "skip");
        // Seconds are rounded, not cut off: 12.5 goes as 13, and the duration of 187.6 as 188.
        QCOMPARE(body["played_seconds"].toInt(), 13);
        const QJsonObject sent = body["track"].toObject();
        QCOMPARE(sent["title"].toString(), t.title);
        QCOMPARE(sent["artist"].toString(), t.artist);
        QCOMPARE(sent["album"].toString(), "Night Album");
        QCOMPARE(sent["duration"].toInt(), 188);
        QCOMPARE(sent["cover_url"].toString(), "https://c/1.jpg");

        // Absent album and cover go as null; a position below zero or not a number as 0.
        const QJsonObject bare = waveFeedbackBody(track("t1"), "finish", -3);
        // isNull holds only for a key that is present with null; a missing key reads as undefined
        // and would fail here.
        QVERIFY(bare["track"]["album"].isNull());
        QVERIFY(bare["track"]["cover_url"].isNull());
        QCOMPARE(bare["played_seconds"].toInt(), 0);
        // NaN compares false with everything, so a test for "below zero" does not catch it, and
        // converting it to int is undefined in C++.
        QCOMPARE(waveFeedbackBody(track("t1"), "skip", qQNaN())["played_seconds"].toInt(), 0);
    }

    // A setting left at its default adds nothing to the label, so any with calm would show the
    // mood alone. Only when both are at their defaults does the single text for configuring
    // appear.
    void chipLabel_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("mood");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("label");
        QTest::addRow("defaults") << "any"
                                  << "favorite"
                                  << "en"
                                  << "Configure";
        QTest::addRow("both") << "foreign"
                              << "calm"
                              << "en"
                              << "Foreign · Calm";
        QTest::addRow("language only") << "russian"
                                       << "favorite"
                                       << "en"
                                       << "Russian";
        QTest::addRow("mood only") << "any"
                                   << "focus"
                                   << "en"
                                   << "Focus";
        QTest::addRow("russian texts") << "foreign"
                                       << "sad"
                                       << "ru"
                                       << "Зарубежный · Грустное";
        QTest::addRow("japanese defaults") << "any"
                                           << "favorite"
                                           << "ja"
                                           << "設定";
    }
    void chipLabel() {
        QFETCH(QString, language);
        QFETCH(QString, mood);
        QFETCH(QString, locale);
        QFETCH(QString, label);
        QTemporaryDir dir;
        // Preferences live in a temporary directory, so no row reads or changes the user's own
        // settings.
        FilePreferences preferences(dir.filePath("prefs.ini"));
        LocaleStore texts(preferences, readCatalogs(bundledCatalogPaths()), locale);
        QStringList shown;
        for (const QString& key : waveChipLabelKeys({language, mood})) {
            // Checked before the lookup, so that a key missing from the catalogue fails under its
            // own name instead of as a puzzling label.
            QVERIFY2(texts.hasMessage(key), qPrintable(key));
            shown << texts.t(key);
        }
        QCOMPARE(joinWaveChipLabel(shown), label);
    }

    void pageListInTheWave() {
        PlayerState player;
        player.queue = numberedTracks(20);
        for (int i = 0; i < 20; ++i)
            player.order << 19 - i; // played backwards: the list follows the play order
        player.cursor = 3;
        player.context = QStringLiteral("wave");
        // With order[i] = 19 - i, cursor 3 points at queue entry 16. Twelve rows then cover play
        // positions 3 to 14, and order[14] is entry 5, the last one shown.
        const WavePageList list = wavePageList(player, numberedTracks(5));
        QVERIFY(list.upNext);
        QCOMPARE(int(list.items.size()), 12);
        QCOMPARE(list.items.first().track.id, "t16"); // the current track first
        // The position is an index into the play order, not the queue, where t16 sits at 16.
        QCOMPARE(list.items.first().position, 3);
        QCOMPARE(list.items.last().track.id, "t5");
        QCOMPARE(list.items.last().position, 14);

        // Positions 15 to 19 remain, so the list comes out shorter than twelve and is not filled
        // up.
        player.cursor = 15; // only five entries left
        QCOMPARE(int(wavePageList(player, {}).items.size()), 5);
    }

    void pageListOfTheFeed() {
        PlayerState player; // an ordinary queue is not the wave
        // Queue and order are filled but the context is not set, which shows that the context
        // decides, not the presence of tracks.
        player.queue = numberedTracks(3);
        player.order = {0, 1, 2};
        const WavePageList list = wavePageList(player, numberedTracks(30));
        QVERIFY(!list.upNext);
        QCOMPARE(int(list.items.size()), 12);
        QCOMPARE(list.items[4].track.id, "t4");
        // For the feed, the position is the index in the feed itself.
        QCOMPARE(list.items[4].position, 4);
        QVERIFY(!list.items[4].track.source.has_value()); // a player copy
        QCOMPARE(int(wavePageList(player, numberedTracks(7)).items.size()), 7);
        QVERIFY(wavePageList(player, {}).items.isEmpty());
    }

    // The rows describe a cycle of 5200 ms: a rise to the peak at 800, a fall back to zero at
    // 1600, then rest. The delay is subtracted from the time first, so 920 with a delay of 520 is
    // the quarter point at 400.
    void pulse_data() {
        QTest::addColumn<double>("time");
        QTest::addColumn<double>("delay");
        QTest::addColumn<double>("pulse");
        QTest::addRow("start of the cycle") << 0.0 << 0.0 << 0.0;
        QTest::addRow("quarter") << 400.0 << 0.0 << 0.5;
        QTest::addRow("peak") << 800.0 << 0.0 << 1.0;
        QTest::addRow("three quarters") << 1200.0 << 0.0 << 0.5;
        QTest::addRow("end of the pulse") << 1600.0 << 0.0 << 0.0;
        QTest::addRow("rest") << 3000.0 << 0.0 << 0.0;
        QTest::addRow("next cycle peak") << 6000.0 << 0.0 << 1.0;
        QTest::addRow("outer arc waits 780 ms") << 700.0 << 780.0 << 0.0;
        QTest::addRow("outer arc peak") << 1580.0 << 780.0 << 1.0;
        // 100 - 780 is -680, which must wrap to 4520 in the previous cycle, where the arc rests,
        // and not give a negative pulse.
        QTest::addRow("before the delay: previous cycle") << 100.0 << 780.0 << 0.0;
        QTest::addRow("second arc quarter") << 920.0 << 520.0 << 0.5;
        QTest::addRow("third arc peak") << 1060.0 << 260.0 << 1.0;
        // A thousand full cycles plus 800 ms: the pulse must not drift as the clock grows.
        QTest::addRow("large clock") << 5200.0 * 1000 + 800 << 0.0 << 1.0;
        QTest::addRow("not a number") << qQNaN() << 0.0 << 0.0;
    }
    void pulse() {
        QFETCH(double, time);
        QFETCH(double, delay);
        QFETCH(double, pulse);
        // An absolute tolerance, because Qt's fuzzy comparison of doubles is relative and of no
        // use around zero. A NaN result fails too, since its comparison is false.
        QVERIFY2(qAbs(arcPulse(time, delay) - pulse) < 1e-9,
                 qPrintable(QString::number(arcPulse(time, delay))));
    }

    void pulseRunsOutwards() {
        // Delays of the four arcs, outermost first: the innermost pulses first.
        QCOMPARE(kArcDelaysMs[0], 780.0);
        QCOMPARE(kArcDelaysMs[3], 0.0);
        // At 300 ms the innermost arc is 300 ms into its rise and the next, delayed by 260, only
        // 40 ms. The two outer arcs have not begun and rest at zero.
        QVERIFY(arcPulse(300, kArcDelaysMs[3]) > arcPulse(300, kArcDelaysMs[2]));
        QVERIFY(arcPulse(300, kArcDelaysMs[2]) > arcPulse(300, kArcDelaysMs[1]));
        QCOMPARE(arcPulse(300, kArcDelaysMs[0]), 0.0);
    }
};

// Starts the tests with a core application only, so no display is needed.
QTEST_GUILESS_MAIN(WaveRulesTest)
#include "WaveRulesTest.moc"
