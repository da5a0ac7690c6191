// The stored player session across restarts (full and compact forms, malformed values), the
// volume preference and the sign-out reset.
#include "player/StoredPlayback.h"
#include "PlayerRig.h"
#include "TrackBuilders.h"
#include "app/ClientFollows.h"
#include "player/PlayerAccountWiring.h"
#include "player/PlayerStore.h"
#include "player/VolumePreference.h"
#include "prefs/Preferences.h"
#include "session/SessionState.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <numeric>

using namespace zefo;

namespace {

// Tracks with every field the stored session keeps.
QList<Track> sessionTracks(int count) {
    // The result depends on the index alone, so a test can call this again and compare with what
    // was stored. The number is padded on the left to 11 characters: index 7 gives
    // "ytmusic:xxxxxxxxxx7", which keeps ids distinct and of equal length.
    QList<Track> list;
    for (int i = 0; i < count; ++i)
        list << track(QStringLiteral("ytmusic:%1").arg(i, 11, 10, QChar(u'x')))
                    .title(QStringLiteral("Трек %1").arg(i))
                    .artist("Artist")
                    .album("Album")
                    .artists({{QStringLiteral("UC%1").arg(i), QStringLiteral("Artist")}})
                    .seconds(120 + i)
                    .stream(QStringLiteral("https://s/%1?exp=1").arg(i));
    return list;
}

// Stands in for the random source of the shuffle and makes its result predictable: after starting
// at track 150, the next one is track 0.
int noSwap(int bound) {
    return bound;
}

} // namespace

// Each restart is played out by building a second PlayerStore on the same preferences: the store
// reads its session and volume while it is constructed, so stored values have to be in place
// before that. The table tests feed it hand-written values, and RecordingOutput shows which calls
// reached the output.
class StoredPlaybackTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sessionSurvivesARestart_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("restoredCount");
        // The two rows sit on either side of the size limit: 200 tracks are stored whole, one more
        // switches to the compact form with a single track.
        QTest::addRow("200 tracks: the whole queue") << 200 << 200;
        QTest::addRow("201 tracks: only the current one") << 201 << 1;
    }
    void sessionSurvivesARestart() {
        QFETCH(int, count);
        QFETCH(int, restoredCount);
        QTemporaryDir dir;
        const QString path = dir.filePath("prefs.ini");
        Track current;
        {
            // The inner block ends the first player and then its preferences, so the second half
            // of the test sees only what reached the file.
            FilePreferences preferences(path);
            PlayerStore player(preferences, nullptr, noSwap);
            // One call moves the repeat mode from off to all, which the restored state must show.
            // Shuffle is switched on before the queue starts, so the order begins with track 150.
            player.cycleRepeat();
            player.toggleShuffle();
            player.playQueue(sessionTracks(count), 150);
            player.nextTrack();
            player.seekTo(61.5);
            // Copied by value because the player that holds the track is gone after this block.
            current = *player.state().track;
            QCOMPARE(current.id, sessionTracks(count).at(0).id);
        }
        FilePreferences preferences(path);
        RecordingOutput output;
        // No shuffle function is passed here: the order has to come from the file, and a fresh
        // shuffle would not reliably give the values checked below.
        PlayerStore restarted(preferences, nullptr);
        restarted.setOutput(&output);
        const PlayerState& state = restarted.state();
        QCOMPARE(state.queue.size(), restoredCount);
        QCOMPARE(*state.track, current);
        QCOMPARE(state.positionSeconds, 61.5);
        QVERIFY(state.isShuffled);
        QCOMPARE(state.repeatMode, RepeatMode::All);
        QVERIFY(!state.isPlaying);
        // The restored position waits together with the id of its track, so it belongs to that
        // track and not to whichever one is started next.
        QCOMPARE(state.pendingStart, (PendingStart{current.id, 61.5}));
        QVERIFY(output.calls.isEmpty()); // a restored player does not play
        if (restoredCount == 1) {
            // The current track was at cursor 1 of the long order; alone in its queue it becomes
            // entry 0 at cursor 0.
            QCOMPARE(state.order, QList<int>{0});
            QCOMPARE(state.cursor, 0);
        } else {
            QCOMPARE(state.cursor, 1);
            QCOMPARE(state.order.first(), 150);
            QCOMPARE(state.queue, sessionTracks(count));
        }
        restarted.nextTrack(); // repeat "all" wraps even in a queue of one
        QCOMPARE(output.starts().size(), 1);
    }

    void storedSession_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("current"); // empty: the player starts empty
        QTest::addColumn<int>("queueSize");
        QTest::addColumn<QList<int>>("order");
        const QString a = R"({"id":"a","title":"A"})";
        const QString b = R"({"id":"b","title":"B"})";
        const QString c = R"({"id":"c","title":"C"})";
        QTest::addRow("not JSON") << "{queue"
                                  << "" << 0 << QList<int>{};
        QTest::addRow("queue not a list") << R"({"queue":{},"order":[0],"cursor":0})"
                                          << "" << 0 << QList<int>{};
        // From here to the "missing" row the current track cannot be found: the cursor leads to an
        // order entry and that entry to a queue item, and a break in either link drops the whole
        // session, even when a good track remains elsewhere in the queue.
        QTest::addRow("cursor outside the order")
            << QString(R"({"queue":[%1],"order":[0],"cursor":1})").arg(a) << "" << 0
            << QList<int>{};
        QTest::addRow("cursor as text")
            << QString(R"({"queue":[%1],"order":[0],"cursor":"0"})").arg(a) << "" << 0
            << QList<int>{};
        QTest::addRow("current entry outside the queue")
            << QString(R"({"queue":[%1],"order":[3],"cursor":0})").arg(a) << "" << 0
            << QList<int>{};
        QTest::addRow("current entry missing")
            << QString(R"({"queue":[null,%1],"order":[0,1],"cursor":0})").arg(a) << "" << 0
            << QList<int>{};
        // Cursor 1 picks the second order entry, 0, which is track "a"; the cursor counts
        // positions in the order, not in the queue.
        QTest::addRow("a plain valid session")
            << QString(R"({"queue":[%1,%2,%3],"order":[2,0,1],"cursor":1,"positionSeconds":7,)"
                       R"("isShuffled":true,"repeatMode":"one","context":null})")
                   .arg(a, b, c)
            << "a" << 3 << QList<int>{2, 0, 1};
        // The 7 is no track, so it is dropped and b and c move from indexes 2 and 3 to 1 and 2. In
        // the order, the first 3 becomes 2, its repeat goes, 9 and -1 are out of range, 1.5 and
        // "x" are no indexes, 0 stays, 1 pointed at the dropped item and 2 becomes 1. Cursor 6
        // pointed at the 0, so it must still find "a".
        QTest::addRow("inconsistent entries are mended")
            << QString(R"({"queue":[%1,7,%2,%3],"order":[3,3,9,-1,1.5,"x",0,1,2],"cursor":6})")
                   .arg(a, b, c)
            << "a" << 3 << QList<int>{2, 0, 1};
        // Damage outside the queue, order and cursor does not cost the user the session.
        QTest::addRow("wrong types read as defaults")
            << QString(R"({"queue":[%1],"order":[0],"cursor":0,"positionSeconds":"9",)"
                       R"("isShuffled":"yes","repeatMode":"twice","context":5})")
                   .arg(a)
            << "a" << 1 << QList<int>{0};
    }
    void storedSession() {
        QFETCH(QString, stored);
        QFETCH(QString, current);
        QTemporaryDir dir;
        FilePreferences preferences(dir.filePath("prefs.ini"));
        // Must come before the player is built, since that is when the value is read.
        preferences.set(PlayerStore::kStoredPlaybackKey, stored);
        RecordingOutput output;
        PlayerStore player(preferences, nullptr);
        player.setOutput(&output);
        const PlayerState& state = player.state();
        // A null QString equals the empty one from the table, so "no track" and an empty column
        // match.
        QCOMPARE(state.track ? state.track->id : QString(), current);
        // QTEST needs the exact type of the column, hence the cast from the list's size type to
        // int.
        QTEST(int(state.queue.size()), "queueSize");
        QTEST(state.order, "order");
        if (current.isEmpty()) {
            QVERIFY(!state.pendingStart);
            QCOMPARE(state.repeatMode, RepeatMode::Off);
            // The bad value stays until a save overwrites it.
            QCOMPARE(preferences.get(PlayerStore::kStoredPlaybackKey), stored);
            return;
        }
        QCOMPARE(state.entryAt(state.cursor)->id, current);
        QVERIFY(!state.context);
        // Every action keeps working on a mended queue.
        for (int i = 0; i < 5; ++i)
            player.nextTrack();
        player.toggleShuffle();
        player.moveInQueue(2, 1);
        player.trimUpcoming();
        player.jumpTo(100);
        QVERIFY(state.entryAt(state.cursor));
    }

    void volumePreference_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<double>("volume");
        QTest::addRow("missing") << QString() << 0.8;
        QTest::addRow("text") << "loud" << 0.8;
        QTest::addRow("empty") << "" << 0.8;
        // Infinity counts as unreadable and gives the default 0.8; it is not clamped to 1 as the
        // finite 1.7 is.
        QTest::addRow("not finite") << "inf" << 0.8;
        QTest::addRow("nan") << "nan" << 0.8;
        QTest::addRow("above one") << "1.7" << 1.0;
        QTest::addRow("below zero") << "-2" << 0.0;
        QTest::addRow("plain") << "0.36" << 0.36;
    }
    void volumePreference() {
        QFETCH(QString, stored);
        QTemporaryDir dir;
        FilePreferences preferences(dir.filePath("prefs.ini"));
        // A null string means the key is never written, which keeps the "missing" row apart from
        // "empty", where an empty text is stored.
        if (!stored.isNull())
            preferences.set(kVolumePreferenceKey, stored);
        PlayerStore player(preferences, nullptr);
        QTEST(player.state().volume, "volume");
        QVERIFY(!player.state().isMuted);
        // The written form matches the text that the "plain" row reads back, so a saved volume
        // returns unchanged.
        QCOMPARE(volumeText(0.36), QStringLiteral("0.36"));
    }

    void signOutResetKeepsSettings() {
        PlayerRig rig;
        MemoryPreferences& preferences = rig.preferences;
        RecordingOutput& output = rig.output;
        PlayerStore& player = rig.store;
        PlayerAccountWiring wiring(player);
        player.setVolume(0.5);
        player.cycleRepeat();
        player.playQueue(sessionTracks(3), 1);
        player.savePlayback();
        // Proves that a session was stored, so its absence at the end means it was removed and not
        // that it never existed.
        QVERIFY(preferences.get(PlayerStore::kStoredPlaybackKey));
        // Sets the flag directly so that the account change meets a playing player.
        player.update([](PlayerState& s) { s.isPlaying = true; });

        // The account stops being active: the shell pauses the player.
        wiring.accountChanged({true, false}, {true, true});
        QCOMPARE(output.calls.last(), QStringLiteral("toggle"));
        QCOMPARE(player.state().queue.size(), 3);

        // Now the token is gone too, which is the sign-out: playback stops and the session is
        // cleared, while volume and repeat mode stay.
        wiring.accountChanged({false, false}, {true, false});
        QCOMPARE(output.calls.last(), QStringLiteral("stop all"));
        const PlayerState& state = player.state();
        QVERIFY(state.queue.isEmpty() && state.order.isEmpty() && !state.track);
        QCOMPARE(state.cursor, 0);
        QVERIFY(!state.isPlaying && !state.pendingStart);
        QCOMPARE(state.volume, 0.5);
        QCOMPARE(state.repeatMode, RepeatMode::All);
        QVERIFY(!preferences.get(PlayerStore::kStoredPlaybackKey));
        // A new store on the same preferences shows that the reset also holds after a restart.
        PlayerStore restarted(preferences, nullptr);
        QVERIFY(!restarted.state().track);
        QCOMPARE(restarted.state().volume, 0.5);
    }

    void accountFromSession_data() {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("status"); // empty: no user known
        QTest::addColumn<bool>("hasToken");
        QTest::addColumn<bool>("isActive");
        QTest::addRow("signed out") << QString() << "" << false << false;
        QTest::addRow("token, account not yet checked") << "tok"
                                                        << "" << true << false;
        QTest::addRow("active account") << "tok"
                                        << "active" << true << true;
        QTest::addRow("pending account") << "tok"
                                         << "pending" << true << false;
        QTest::addRow("banned account") << "tok"
                                        << "banned" << true << false;
        // The token decides first: without one, an active user record still does not make the
        // account active.
        QTest::addRow("user left from before sign-out") << QString() << "active" << false << false;
    }
    void accountFromSession() {
        QFETCH(QString, token);
        QFETCH(QString, status);
        SessionState state;
        // Null and empty columns leave the optional fields unset, so the snapshot is tested with
        // absent values and not with blank ones.
        if (!token.isNull())
            state.token = token;
        if (!status.isEmpty())
            state.user = QJsonObject{{"id", "1"}, {"status", status}};
        const AccountSnapshot account = accountSnapshot(state);
        QTEST(account.hasToken, "hasToken");
        QTEST(account.isActive, "isActive");
    }

    void compactFormHoldsOnlyTheCurrentTrack() {
        PlayerState state;
        state.queue = sessionTracks(201);
        // Creates 201 zeros, which iota turns into 0 to 200, the unshuffled order.
        state.order = QList<int>(201);
        std::iota(state.order.begin(), state.order.end(), 0);
        state.cursor = 5;
        state.track = state.queue.at(5);
        state.context = QStringLiteral("wave");
        const QJsonObject stored =
            QJsonDocument::fromJson(storedPlaybackText(state).toUtf8()).object();
        // The current track moves from index 5 to 0, so order and cursor must be rewritten with
        // it; the old cursor 5 would point outside a queue of one.
        QCOMPARE(stored.value("queue").toArray().size(), 1);
        QCOMPARE(stored.value("queue")[0]["id"].toString(), state.queue.at(5).id);
        QCOMPARE(stored.value("order").toArray(), QJsonArray{0});
        QCOMPARE(stored.value("cursor").toInt(), 0);
        QCOMPARE(stored.value("context").toString(), QStringLiteral("wave"));
        QCOMPARE(stored.value("repeatMode").toString(), QStringLiteral("off"));
    }
};

QTEST_GUILESS_MAIN(StoredPlaybackTest)
#include "StoredPlaybackTest.moc"
