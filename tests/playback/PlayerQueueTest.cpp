// The player's queue rules: play order, shuffle, repeat, stepping and jumping, listen events,
// and the bounds of moving and trimming the queue.
#include "PlayerRig.h"
#include "TrackBuilders.h"
#include "player/PlayOrder.h"

#include <QCoro/QCoroTimer>
#include <QSet>
#include <QTest>
#include <QTimer>

using namespace zefo;

namespace {

// Fisher–Yates that never swaps: a shuffled order is the start index followed by the others
// in list order, so each row can name its expected order.
int noSwap(int bound) {
    // With this bound the draw picks the element being placed itself, so each exchange in
    // buildOrder leaves the list as it was.
    return bound;
}

Track named(const QString& id) {
    return track(id).seconds(100);
}

// A player whose shuffle never swaps, with its listen events as "<reason> <track id>".
struct Player : PlayerRig {
    // Events in the order they were sent, such as "skipped t4"; the rows compare the whole list,
    // so an extra or missing event fails too.
    QStringList events;
    Subscription stopListening;

    Player()
        : PlayerRig(nullptr, noSwap) {
        // The callback holds the address of this Player, so a Player must stay where it was built
        // and never be copied or moved.
        stopListening = store.subscribeListen([this](const ListenEvent& event) {
            events << listenReasonText(event.reason) + u' ' + event.track.id;
        });
    }
    // Each entry is an index into the queue, not a track id: 4 first means that the fifth track of
    // the queue plays first.
    QList<int> playOrder() const { return store.state().order; }
};

// Performs one action word of a row. The plain words are matched whole and the others by a prefix
// that ends in a space, whose length is the number given to mid: "jump 4" leaves "4". "at" writes
// the position straight into the state, without a seek reaching the output. An unknown word fails
// the test, but QFAIL returns only from this function, so the caller's loop goes on.
void run(Player& player, const QString& action) {
    PlayerStore& store = player.store;
    if (action == "next")
        store.nextTrack();
    else if (action == "prev")
        store.previousTrack();
    else if (action == "end")
        player.reports().trackEnded();
    else if (action == "shuffle")
        store.toggleShuffle();
    else if (action == "repeat")
        store.cycleRepeat();
    else if (action.startsWith("jump "))
        store.jumpTo(action.mid(5).toInt());
    else if (action.startsWith("at "))
        store.update([&](PlayerState& s) { s.positionSeconds = action.mid(3).toDouble(); });
    else if (action.startsWith("play next "))
        store.playNext(named(action.mid(10)));
    else if (action.startsWith("add "))
        store.addToQueue(named(action.mid(4)));
    else
        QFAIL(qPrintable("unknown action " + action));
}

} // namespace

class PlayerQueueTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The arguments are the number of tracks, the start index and whether to shuffle. Without
    // shuffle the start does not alter the order; finding the start's place in it is left to the
    // caller.
    void buildOrderIsAPermutationWithTheStartFirst() {
        QCOMPARE(buildOrder(4, 2, false), (QList<int>{0, 1, 2, 3}));
        QCOMPARE(buildOrder(0, 0, true), QList<int>{});
        QCOMPARE(buildOrder(1, 0, true), QList<int>{0});
        // Fisher–Yates from the last element down to the second: with the draws 0, 0, 0 the
        // rest [0, 1, 3, 4] becomes [1, 3, 4, 0].
        QList<int> draws;
        // The draws exchange the last open place with place 0 each time: [0, 1, 3, 4] becomes [4,
        // 1, 3, 0], then [3, 1, 4, 0], then [1, 3, 4, 0]. The start, 2, is taken out beforehand
        // and put in front.
        const QList<int> order = buildOrder(5, 2, true, [&draws](int bound) {
            draws << bound;
            return 0;
        });
        // The bound is the highest index that may be drawn, itself included. Four remaining
        // elements need three draws, since the last one left has no choice.
        QCOMPARE(draws, (QList<int>{3, 2, 1}));
        QCOMPARE(order, (QList<int>{2, 1, 3, 4, 0}));
        // The real random source: always a permutation, start first, not always the same.
        QSet<QList<int>> seen;
        for (int i = 0; i < 50; ++i) {
            QList<int> shuffled = buildOrder(10, 7, true);
            QCOMPARE(shuffled.first(), 7);
            // Inserted before the sort below, which would make all fifty orders equal.
            seen.insert(shuffled);
            std::sort(shuffled.begin(), shuffled.end());
            // Sorted, the order must be exactly 0 to 9, which rules out both a missing and a
            // doubled index.
            QCOMPARE(shuffled, buildOrder(10, 0, false));
        }
        // Nine free places allow 362880 orders, so repeats among fifty are very rare; the limit of
        // 40 leaves ample room for chance.
        QVERIFY(seen.size() > 40);
    }

    // Each row starts six tracks, t0 to t5, at "start", runs its actions and gives the state
    // expected after the last one. "starts" lists the tracks the output was told to start, in
    // order, so a restart shows as a repeated id and a seek does not show at all.
    void steps_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("shuffled");
        QTest::addColumn<QString>("context");
        QTest::addColumn<bool>("keepOrder");
        QTest::addColumn<int>("repeats"); // how often cycleRepeat runs before the queue starts
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QList<int>>("order");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QStringList>("starts");
        const QList<int> listOrder{0, 1, 2, 3, 4, 5};

        QTest::addRow("shuffle plays the fifth first, the rest after it")
            << 4 << true << "" << false << 0 << QStringList{} << "t4"
            << QList<int>{4, 0, 1, 2, 3, 5} << QStringList{} << QStringList{"t4"};
        QTest::addRow("wave queue keeps list order despite shuffle")
            << 4 << true << "wave" << false << 0 << QStringList{} << "t4" << listOrder
            << QStringList{} << QStringList{"t4"};
        QTest::addRow("keepOrder keeps list order despite shuffle")
            << 4 << true << "" << true << 0 << QStringList{"next"} << "t5" << listOrder
            << QStringList{"skipped t4"} << QStringList{"t4", "t5"};
        // Going back past 3 s is a seek, not a new start, so t0 appears once in the starts and no
        // event is sent.
        QTest::addRow("previous after 3 s restarts the first track")
            << 0 << false << "" << false << 0 << QStringList{"at 3.5", "prev"} << "t0" << listOrder
            << QStringList{} << QStringList{"t0"};
        // Exactly 3 s still counts as within the limit, so the player looks for an earlier track
        // and finds none.
        QTest::addRow("previous within 3 s on the first track does nothing")
            << 0 << false << "" << false << 0 << QStringList{"at 3", "prev"} << "t0" << listOrder
            << QStringList{} << QStringList{"t0"};
        QTest::addRow("next on the last track without continuation does nothing")
            << 5 << false << "" << false << 0 << QStringList{"next"} << "t5" << listOrder
            << QStringList{} << QStringList{"t5"};
        // The track was not left for another, so there is no "ended" event; the check at the end
        // of steps() expects playback to have stopped.
        QTest::addRow("natural end of the last track stays on it")
            << 5 << false << "" << false << 0 << QStringList{"end"} << "t5" << listOrder
            << QStringList{} << QStringList{"t5"};
        QTest::addRow("natural end moves on with an ended event")
            << 1 << false << "" << false << 0 << QStringList{"end", "prev"} << "t1" << listOrder
            << QStringList{"ended t1", "back t2"} << QStringList{"t1", "t2", "t1"};
        // Two cycles lead from off through all to one. Each of the two ends starts t2 again, which
        // makes three starts with the first.
        QTest::addRow("repeat one restarts at the natural end without event")
            << 2 << false << "" << false << 2 << QStringList{"end", "end"} << "t2" << listOrder
            << QStringList{} << QStringList{"t2", "t2", "t2"};
        // Repeat one holds the track only at its natural end. A step by the listener behaves as
        // under repeat all.
        QTest::addRow("repeat one: next from the last wraps to the first")
            << 5 << false << "" << false << 2 << QStringList{"next"} << "t0" << listOrder
            << QStringList{"skipped t5"} << QStringList{"t5", "t0"};
        QTest::addRow("repeat all: end of the last wraps to the first")
            << 5 << false << "" << false << 1 << QStringList{"end"} << "t0" << listOrder
            << QStringList{"ended t5"} << QStringList{"t5", "t0"};
        QTest::addRow("repeat all: previous from the first wraps to the last")
            << 0 << false << "" << false << 1 << QStringList{"prev"} << "t5" << listOrder
            << QStringList{"back t0"} << QStringList{"t0", "t5"};
        // One cycle would give repeat all in an ordinary queue, and the end of t0 would then lead
        // to t1. Here t0 starts again, so the wave passes over that mode.
        QTest::addRow("wave cycles off to one")
            << 0 << false << "wave" << false << 1 << QStringList{"end"} << "t0" << listOrder
            << QStringList{} << QStringList{"t0", "t0"};
        // From t1 the jump to 4 skips and the jump to 2 goes back; the second jump to 2 starts t2
        // again without an event. 6 and -1 lie outside the six places and change nothing.
        QTest::addRow("jumps: later skipped, earlier back, same restarts")
            << 1 << false << "" << false << 0
            << QStringList{"jump 4", "jump 2", "jump 2", "jump 6", "jump -1"} << "t2" << listOrder
            << QStringList{"skipped t1", "back t4"} << QStringList{"t1", "t4", "t2", "t2"};
        // Added tracks go to the end of the queue, A as index 6 and B as 7; only the order puts
        // them after the current one. A gives 0, 6, 1 and so on, then B slips in before it: 0, 7,
        // 6, 1.
        QTest::addRow("play next twice: the later plays first")
            << 0 << false << "" << false << 0 << QStringList{"play next A", "play next B"} << "t0"
            << QList<int>{0, 7, 6, 1, 2, 3, 4, 5} << QStringList{} << QStringList{"t0"};
        QTest::addRow("add to queue goes after everything")
            << 2 << false << "" << false << 0 << QStringList{"add A", "next"} << "t3"
            << QList<int>{0, 1, 2, 3, 4, 5, 6} << QStringList{"skipped t2"}
            << QStringList{"t2", "t3"};
        QTest::addRow("shuffle on puts the current first, off restores list order")
            << 3 << false << "" << false << 0 << QStringList{"shuffle"} << "t3"
            << QList<int>{3, 0, 1, 2, 4, 5} << QStringList{} << QStringList{"t3"};
        // Shuffling gives 3, 0, 1, 2, 4, 5, so next leads from t3 to t0. Turning it off restores
        // the order and finds t0 in it again, without a new start.
        QTest::addRow("shuffle on and off returns to list order on the same track")
            << 3 << false << "" << false << 0 << QStringList{"shuffle", "next", "shuffle"} << "t0"
            << listOrder << QStringList{"skipped t3"} << QStringList{"t3", "t0"};
        QTest::addRow("shuffle is ignored for the wave")
            << 3 << false << "wave" << false << 0 << QStringList{"shuffle"} << "t3" << listOrder
            << QStringList{} << QStringList{"t3"};
    }
    void steps() {
        QFETCH(int, start);
        QFETCH(bool, shuffled);
        QFETCH(QString, context);
        QFETCH(bool, keepOrder);
        QFETCH(int, repeats);
        QFETCH(QStringList, actions);
        Player player;
        if (shuffled)
            player.store.toggleShuffle(); // empty queue: only the flag
        // The context must be in the state before the repeat cycles run, because the wave has its
        // own cycle; playQueue gets it again through the options.
        if (!context.isEmpty())
            player.store.update([&](PlayerState& s) { s.context = context; });
        for (int i = 0; i < repeats; ++i)
            player.store.cycleRepeat();
        PlayOptions options;
        if (!context.isEmpty())
            options.context = context;
        options.keepOrder = keepOrder;
        player.store.playQueue(numberedTracks(6), start, options);
        // Set by hand, so that the check at the end sees false only if one of the actions stopped
        // playback.
        player.store.update([](PlayerState& s) { s.isPlaying = true; });
        for (const QString& action : actions)
            run(player, action);

        QTEST(player.current(), "current");
        QTEST(player.playOrder(), "order");
        QTEST(player.events, "events");
        QTEST(player.output.starts(), "starts");
        // An odd number of shuffle actions flips the flag the row began with, except in the wave,
        // where the action is ignored.
        const bool toggled = context != "wave" && actions.count("shuffle") % 2 == 1;
        QCOMPARE(player.store.state().isShuffled, shuffled != toggled);
        // Only a natural end past the last track stops playing.
        const bool stoppedAtEnd = start == 5 && actions == QStringList{"end"} && repeats == 0;
        QCOMPARE(player.store.state().isPlaying, !stoppedAtEnd);
    }

    // Starts on the second track, so an earlier one exists and the restart comes from the 3 s rule
    // alone.
    void previousAfterThreeSecondsSeeksToZero() {
        Player player;
        player.store.playQueue(numberedTracks(3), 1);
        player.store.update([](PlayerState& s) { s.positionSeconds = 42; });
        player.store.previousTrack();
        QCOMPARE(player.store.state().positionSeconds, 0.0);
        QCOMPARE(player.output.calls.last(), QStringLiteral("seek 0"));
    }

    void playQueueReplacesWithEventAndPendingStart() {
        Player player;
        player.store.playQueue(numberedTracks(3), 9); // clamped to the last
        QCOMPARE(player.current(), QStringLiteral("t2"));
        player.store.update([](PlayerState& s) { s.positionSeconds = 12; });
        PlayOptions options;
        options.startAt = 30;
        options.autoplay = false;
        // With autoplay off the track is loaded but not started: its position shows 30 at once,
        // and pendingStart keeps the id and the second for the later start. Replacing t2 still
        // sends its event.
        player.store.playQueue({named("x")}, 0, options);
        QCOMPARE(player.events, QStringList{"replaced t2"});
        QCOMPARE(player.store.state().positionSeconds, 30.0);
        QCOMPARE(player.store.state().pendingStart, (PendingStart{"x", 30}));
        QCOMPARE(player.output.calls.last(), QStringLiteral("stop active"));
        QVERIFY(!player.store.state().isPlaying);
        // Nothing was saved for a queue that was not started.
        QVERIFY(!player.preferences.get(PlayerStore::kStoredPlaybackKey));
        player.store.playQueue({}, 0); // empty: nothing
        QCOMPARE(player.current(), QStringLiteral("x"));
    }

    // Both numbers are places in the play order, not queue indices. The cursor stands at place 2,
    // so a move takes effect only if both lie in 3 to 5.
    void moveInQueue_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QList<int>>("order");
        const QList<int> unchanged{0, 1, 2, 3, 4, 5};
        // The entry is taken out first and then put in at the target place: 0, 1, 2, 4, 5 without
        // the 3, which then goes to place 5.
        QTest::addRow("upcoming down") << 3 << 5 << QList<int>{0, 1, 2, 4, 5, 3};
        QTest::addRow("upcoming up") << 5 << 3 << QList<int>{0, 1, 2, 5, 3, 4};
        QTest::addRow("same place") << 4 << 4 << unchanged;
        QTest::addRow("the current entry") << 2 << 4 << unchanged;
        QTest::addRow("a played entry") << 0 << 4 << unchanged;
        QTest::addRow("onto the current place") << 4 << 2 << unchanged;
        QTest::addRow("past the end") << 6 << 3 << unchanged;
        QTest::addRow("to past the end") << 3 << 6 << unchanged;
        QTest::addRow("negative") << -1 << 3 << unchanged;
    }
    void moveInQueue() {
        QFETCH(int, from);
        QFETCH(int, to);
        Player player;
        player.store.playQueue(numberedTracks(6), 2);
        player.store.moveInQueue(from, to);
        QTEST(player.playOrder(), "order");
        QCOMPARE(player.current(), QStringLiteral("t2"));
        QCOMPARE(player.store.state().queue, numberedTracks(6)); // the queue itself never moves
    }

    void trimUpcomingKeepsWhatHasPlayed() {
        Player player;
        player.store.toggleShuffle();
        player.store.playQueue(numberedTracks(6), 3); // order 3 0 1 2 4 5
        player.store.nextTrack();
        player.store.nextTrack(); // on t1
        player.store.trimUpcoming();
        QStringList kept;
        for (const Track& track : player.store.state().queue)
            kept << track.id;
        // The queue is rewritten in play order, keeping the places up to the cursor: t3, t0 and t1
        // have been reached, while t2, t4 and t5 go.
        QCOMPARE(kept, (QStringList{"t3", "t0", "t1"}));
        // The old indices 3, 0, 1 would no longer fit a queue of three tracks, so the order is
        // numbered anew; the cursor can stay at 2.
        QCOMPARE(player.playOrder(), (QList<int>{0, 1, 2}));
        QCOMPARE(player.store.state().cursor, 2);
        QCOMPARE(player.current(), QStringLiteral("t1"));

        Player empty;
        empty.store.trimUpcoming(); // no entries: nothing changes
        QVERIFY(empty.store.state().queue.isEmpty());
        QCOMPARE(empty.store.state().cursor, 0);
    }

    void continuationExtendsTheQueueOnlyForTheSameCursor() {
        Player player;
        int asked = 0;
        // The coroutine uses player and asked by reference while it waits, so the test must not
        // end before the last request has finished.
        player.store.setContinuation([&]() -> QCoro::Task<bool> {
            ++asked;
            QTimer timer;
            // The answer comes 20 ms later, which leaves a gap in which the test can move the
            // cursor.
            timer.start(20);
            co_await timer;
            player.store.appendQueue({named("more")});
            co_return true;
        });
        player.store.playQueue(numberedTracks(2), 1);
        // The end of the last track asks for more before trackEnded returns; the step to the new
        // track follows only once the event loop has run the timer.
        player.reports().trackEnded();
        QCOMPARE(asked, 1);
        QTRY_COMPARE(player.current(), QStringLiteral("more"));
        QCOMPARE(player.events, QStringList{"ended t1"});

        // The listener moved meanwhile: the grown queue does not move the cursor.
        player.store.nextTrack();
        // Runs before the 20 ms are over, so the answer finds another cursor than the one it was
        // asked for.
        player.store.jumpTo(0);
        // Well beyond the 20 ms, so the second answer has arrived and would have moved the cursor
        // if it could.
        QTest::qWait(60);
        QCOMPARE(player.current(), QStringLiteral("t0"));
        QCOMPARE(asked, 2);
    }

    void volumeAndMute() {
        Player player;
        QCOMPARE(player.store.state().volume, 0.8);
        player.store.setVolume(0.6);
        // The output gets the square of the volume, 0.6 × 0.6 = 0.36, while the state and the
        // preference keep 0.6.
        QCOMPARE(player.output.calls.last(), QStringLiteral("volume 0.36 audible"));
        QCOMPARE(player.preferences.get("zefo.volume"), QStringLiteral("0.6"));
        player.store.toggleMute();
        QVERIFY(player.store.state().isMuted);
        // Muting leaves the chosen volume alone, so it is still there when the sound comes back.
        QCOMPARE(player.store.state().volume, 0.6);
        QCOMPARE(player.output.calls.last(), QStringLiteral("mute"));
        player.store.setVolume(3); // clamped, and unmutes
        QCOMPARE(player.store.state().volume, 1.0);
        QVERIFY(!player.store.state().isMuted);
        // Clamped to 0, and a volume of 0 also mutes; the preference stores the clamped value, not
        // -1.
        player.store.setVolume(-1);
        QVERIFY(player.store.state().isMuted);
        QCOMPARE(player.preferences.get("zefo.volume"), QStringLiteral("0"));
        QCOMPARE(player.output.calls.last(), QStringLiteral("volume 0 muted"));
    }
};

// No window is needed, but the continuation's timer needs the event loop that the core application
// provides.
QTEST_GUILESS_MAIN(PlayerQueueTest)
#include "PlayerQueueTest.moc"
