// The queue panel's rules over a real player: which rows it shows and how the row model
// follows the player, the drag's thresholds, targets, room-making and auto-scroll, the drop
// and Escape, the scroll area's thumb and the wave's extension trigger.
#include "PlayerRig.h"
#include "TrackBuilders.h"
#include "queue/QueueDrag.h"
#include "queue/QueueDragRules.h"
#include "queue/QueueObject.h"
#include "queue/QueueRowsModel.h"
#include "wave/WaveStatusStore.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

using namespace zefo;

namespace {

// A player over a recording output, with the panel's face on it.
struct Player : PlayerRig {
    // Declared ahead of `queue` on purpose: members are built in declaration order, and `queue`
    // takes this store by reference and counts into `extensions` from its callback. The player
    // `store` comes from the base, which is built earlier still.
    WaveStatusStore waveStatus;
    int extensions = 0;
    QueueObject queue{store, waveStatus, [this] { ++extensions; }};

    // `count` tracks t1 … from the `start`th (0-based), repeat as given.
    void play(int count, int start, RepeatMode::Value repeat, bool wave = false) {
        PlayOptions options;
        // The context is the only thing that sets a wave queue apart from an ordinary one here;
        // the extension test relies on it.
        if (wave)
            options.context = QStringLiteral("wave");
        store.playQueue(numberedTracks(count, 1), start, options);
        // The repeat mode is reached by stepping through the cycle, as the player's own button
        // would, so the loop ends only while the cycle passes through every mode asked for.
        while (store.state().repeatMode != repeat)
            store.cycleRepeat();
        // Starting the queue may itself leave calls in the recording, so it is emptied;
        // `activation` then compares the whole list with only what the test caused.
        output.calls.clear();
    }
};

// Rows as "t3 >t4 >t5 t1 t2": ">" marks a movable row, "*" the current one.
QString describe(const QList<QueueRow>& rows) {
    QStringList out;
    // The current mark is tested first, so a row that was both current and movable would show as
    // "*". A row with no mark is one wrapped round by repeat "all": shown, but not movable.
    for (const QueueRow& row : rows)
        out << (row.current ? "*" : row.movable ? ">" : "") + row.track.id;
    return out.join(' ');
}

// Tops of equally spaced rows, the first at 0: five rows at step 56 give 0, 56, 112, 168, 224.
QList<double> tops(int count, double step) {
    QList<double> list;
    for (int i = 0; i < count; ++i)
        list << i * step;
    return list;
}

// One flag per character, true for "m" alone: "fmmff" makes rows 1 and 2 movable and the other
// three fixed.
QList<bool> flags(const QString& pattern) {
    QList<bool> list;
    for (QChar c : pattern)
        list << (c == 'm');
    return list;
}

} // namespace

// Qt Test pairs each slot with the one of the same name plus "_data" and runs it once per table
// row, so the two must be renamed together, and the column names must match those fetched.
class QueueRulesTest : public QObject {
    Q_OBJECT

private slots:
    // The list begins at the current track, not at the start of the queue. Upcoming tracks follow
    // as movable rows; repeat "all" then adds the tracks before the current one, fixed. Repeat
    // "one" shows the same rows as "off". With five tracks and index 2 current, "all" gives t3,
    // t4, t5, then t1 and t2.
    void shownRows_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("start");
        QTest::addColumn<RepeatMode::Value>("repeat");
        QTest::addColumn<QString>("rows");
        QTest::addRow("all, third of five") << 5 << 2 << RepeatMode::All << "*t3 >t4 >t5 t1 t2";
        QTest::addRow("off, third of five") << 5 << 2 << RepeatMode::Off << "*t3 >t4 >t5";
        QTest::addRow("one, third of five") << 5 << 2 << RepeatMode::One << "*t3 >t4 >t5";
        QTest::addRow("all, first") << 3 << 0 << RepeatMode::All << "*t1 >t2 >t3";
        QTest::addRow("all, last") << 3 << 2 << RepeatMode::All << "*t3 t1 t2";
        QTest::addRow("off, last") << 3 << 2 << RepeatMode::Off << "*t3";
        QTest::addRow("empty") << 0 << 0 << RepeatMode::All << "";
    }
    void shownRows() {
        QFETCH(int, count);
        QFETCH(int, start);
        QFETCH(RepeatMode::Value, repeat);
        QFETCH(QString, rows);
        Player player;
        player.play(count, start, repeat);
        // The same expectation is put to the plain rule and to the model behind the panel, so a
        // fault in either shows up separately.
        QCOMPARE(describe(queueRows(player.store.state())), rows);
        QCOMPARE(describe(player.queue.rows()->rows()), rows);
    }

    // Each player change reaches the model as row signals that leave it equal to the rows of
    // the new state; only what changed is signalled.
    void modelFollowsThePlayer_data() {
        // Six tracks with index 2 current: "off" starts from rows t3 t4 t5 t6, "all" adds t1 t2.
        // For "next, all" t3 goes from row 0 to the end, which Qt reports as destination 6, the
        // row it is put before; then t3, now row 5, loses the current mark and t4 at row 0 gains
        // it.
        QTest::addColumn<RepeatMode::Value>("repeat");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("expected");
        QTest::addRow("next, off") << RepeatMode::Off << "next"
                                   << "remove 0-0, change 0";
        QTest::addRow("next, all") << RepeatMode::All << "next"
                                   << "move 0 to 6, change 5, change 0";
        // These numbers are queue positions, not rows: t4 goes from index 3 to 5, so t4 t5 t6
        // becomes t5 t6 t4. With the current track at index 2, that is rows 1 to 3, replaced as
        // one block.
        QTest::addRow("move down") << RepeatMode::Off << "move 3 5"
                                   << "remove 1-3, insert 1-3";
        QTest::addRow("append") << RepeatMode::Off << "append"
                                << "insert 4-5";
        QTest::addRow("repeat all on") << RepeatMode::Off << "cycle"
                                       << "insert 4-5";
        // Jumping to t1 puts t1 and t2 in front, and t3, now at row 2, stops being current, hence
        // the single change.
        QTest::addRow("jump back") << RepeatMode::Off << "jump 0"
                                   << "insert 0-1, change 2";
    }
    void modelFollowsThePlayer() {
        QFETCH(RepeatMode::Value, repeat);
        QFETCH(QString, action);
        QFETCH(QString, expected);
        Player player;
        player.play(6, 2, repeat);
        QueueRowsModel& model = *player.queue.rows();
        QStringList seen;
        connect(&model, &QAbstractItemModel::rowsRemoved, this,
                [&](const QModelIndex&, int a, int b) {
                    seen << QStringLiteral("remove %1-%2").arg(a).arg(b);
                });
        connect(&model, &QAbstractItemModel::rowsInserted, this,
                [&](const QModelIndex&, int a, int b) {
                    seen << QStringLiteral("insert %1-%2").arg(a).arg(b);
                });
        connect(&model, &QAbstractItemModel::rowsMoved, this,
                [&](const QModelIndex&, int a, int, const QModelIndex&, int to) {
                    seen << QStringLiteral("move %1 to %2").arg(a).arg(to);
                });
        connect(&model, &QAbstractItemModel::dataChanged, this,
                [&](const QModelIndex& a, const QModelIndex&) {
                    seen << QStringLiteral("change %1").arg(a.row());
                });
        // No expected text contains "reset", so a model that rebuilt itself wholesale would fail
        // even with the right rows in the end.
        connect(&model, &QAbstractItemModel::modelReset, this, [&] { seen << "reset"; });
        const QStringList words = action.split(' ');
        if (words[0] == "next")
            player.store.nextTrack();
        else if (words[0] == "move")
            player.store.moveInQueue(words[1].toInt(), words[2].toInt());
        else if (words[0] == "append")
            player.store.appendQueue(numberedTracks(2, 1));
        else if (words[0] == "cycle")
            player.store.cycleRepeat();
        else if (words[0] == "jump")
            player.store.jumpTo(words[1].toInt());
        // The order of checks matters for reading a failure: first that the model ends with the
        // right rows, then that it got there by the expected signals, in sequence.
        QCOMPARE(describe(model.rows()), describe(queueRows(player.store.state())));
        QCOMPARE(model.rowCount(), model.rows().size());
        QCOMPARE(seen.join(", "), expected);
    }

    void dragStarts_data() {
        // Either condition is enough: 160 ms held, that value included, or a distance of more than
        // 5 px, that value excluded. The distance is the straight line: (3, 4) is exactly 5 and
        // does not start, (4, 3.2) is about 5.12 and does.
        QTest::addColumn<int>("ms");
        QTest::addColumn<QPointF>("to");
        QTest::addColumn<bool>("starts");
        QTest::addRow("still, 159 ms") << 159 << QPointF(100, 100) << false;
        QTest::addRow("still, 160 ms") << 160 << QPointF(100, 100) << true;
        QTest::addRow("5 px straight") << 10 << QPointF(105, 100) << false;
        QTest::addRow("3-4-5 px diagonal") << 10 << QPointF(103, 104) << false;
        QTest::addRow("just over 5 px") << 10 << QPointF(104, 103.2) << true;
        QTest::addRow("6 px up") << 0 << QPointF(100, 94) << true;
    }
    void dragStarts() {
        QFETCH(int, ms);
        QFETCH(QPointF, to);
        QFETCH(bool, starts);
        QCOMPARE(queue::dragStarts(ms, QPointF(100, 100), to), starts);
    }

    // Rows 48 px high every 56 px; "m" marks a movable row.
    void dropTarget_data() {
        // Distances run between centres, and row i has its centre at 56i + 24. From 165, row 2
        // (136) is 29 away and row 3 (192) is 27, so row 3 wins; from 164 both are 28 away and the
        // earlier row is kept. Fixed rows are skipped however near they are, and with no movable
        // row the start index passed in, 3, comes back.
        QTest::addColumn<QString>("movable");
        QTest::addColumn<double>("centre");
        QTest::addColumn<int>("target");
        QTest::addRow("on row 2") << "fmmmm" << 56.0 * 2 + 24 << 2;
        QTest::addRow("nearer row 3") << "fmmmm" << 56.0 * 2 + 24 + 29 << 3;
        QTest::addRow("tie: earlier row") << "fmmmm" << 56.0 * 2 + 24 + 28 << 2;
        QTest::addRow("above all: first movable") << "fmmmm" << -500.0 << 1;
        QTest::addRow("below all: last movable") << "fmmmm" << 5000.0 << 4;
        QTest::addRow("current row is no target") << "fmmmm" << 24.0 << 1;
        QTest::addRow("wrapped rows are no target") << "fmmff" << 56.0 * 4 + 24 << 2;
        QTest::addRow("nothing movable: start") << "fffff" << 100.0 << 3;
    }
    void dropTarget() {
        QFETCH(QString, movable);
        QFETCH(double, centre);
        QFETCH(int, target);
        QCOMPARE(
            queue::nearestMovableRow(tops(int(movable.size()), 56), flags(movable), 48, centre, 3),
            target);
    }

    void outside_data() {
        // The list has a tolerance of 48 px on each side, the limit itself still counting as
        // inside.
        QTest::addColumn<QPointF>("pointer");
        QTest::addColumn<bool>("outside");
        QTest::addRow("inside") << QPointF(100, 100) << false;
        QTest::addRow("48 px right") << QPointF(352 + 48, 100) << false;
        QTest::addRow("60 px right") << QPointF(352 + 60, 100) << true;
        QTest::addRow("49 px left") << QPointF(-49, 10) << true;
        QTest::addRow("48 px above") << QPointF(10, -48) << false;
        QTest::addRow("49 px below") << QPointF(10, 320 + 49) << true;
    }
    void outside() {
        QFETCH(QPointF, pointer);
        QFETCH(bool, outside);
        QCOMPARE(queue::pointerOutside(pointer, QRectF(0, 0, 352, 320)), outside);
    }

    void roomShifts_data() {
        // The rows between start and target move one step towards the gap left by the held row,
        // which itself gets 0. For 1 → 4, rows 2, 3 and 4 go up; for 4 → 1, rows 1, 2 and 3 go
        // down.
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("shifts"); // rows 0…5, in steps
        QTest::addRow("down 1 → 4") << 1 << 4 << "0 0 -1 -1 -1 0";
        QTest::addRow("up 4 → 1") << 4 << 1 << "0 1 1 1 0 0";
        QTest::addRow("in place") << 2 << 2 << "0 0 0 0 0 0";
    }
    void roomShifts() {
        QFETCH(int, start);
        QFETCH(int, target);
        QFETCH(QString, shifts);
        QStringList out;
        for (int i = 0; i < 6; ++i)
            out << QString::number(queue::roomShift(i, start, target, 56) / 56);
        QCOMPARE(out.join(' '), shifts);
    }

    void autoScroll_data() {
        // The bands are 32 px deep at the top and bottom, and the step grows evenly to 10 px at
        // the edge. At y = 296 the pointer is 8 px into the bottom band, so 10 × 8 / 32 = 2.5.
        // Past the top or bottom the step stays at 10, but a pointer to the side of the list, as
        // at x = 360, scrolls nothing.
        QTest::addColumn<QPointF>("pointer");
        QTest::addColumn<double>("step");
        QTest::addRow("middle") << QPointF(100, 160) << 0.0;
        QTest::addRow("top band edge") << QPointF(100, 32) << 0.0;
        QTest::addRow("top band, half deep") << QPointF(100, 16) << -5.0;
        QTest::addRow("top edge") << QPointF(100, 0) << -10.0;
        QTest::addRow("above the top: capped") << QPointF(100, -40) << -10.0;
        QTest::addRow("bottom band, quarter deep") << QPointF(100, 320 - 24) << 2.5;
        QTest::addRow("bottom band, deepest") << QPointF(100, 320) << 10.0;
        QTest::addRow("below the bottom: capped") << QPointF(100, 400) << 10.0;
        QTest::addRow("beside the viewport") << QPointF(360, 318) << 0.0;
    }
    void autoScroll() {
        QFETCH(QPointF, pointer);
        QFETCH(double, step);
        QCOMPARE(queue::autoScrollStep(pointer, QRectF(0, 0, 352, 320)), step);
    }

    void tilt_data() {
        // The tilt is proportional to speed, reaching 7 degrees at 1600, so 800 gives 3.5; the
        // sign follows the direction. A speed that is not a number leaves the ghost upright.
        QTest::addColumn<double>("speed");
        QTest::addColumn<double>("degrees");
        QTest::addRow("still") << 0.0 << 0.0;
        QTest::addRow("half right") << 800.0 << 3.5;
        QTest::addRow("full left") << -1600.0 << -7.0;
        QTest::addRow("clamped") << 5000.0 << 7.0;
        QTest::addRow("not a number") << qQNaN() << 0.0;
    }
    void tilt() {
        QFETCH(double, speed);
        QFETCH(double, degrees);
        QCOMPARE(queue::tiltForSpeed(speed), degrees);
    }

    void extension_data() {
        QTest::addColumn<bool>("wave");
        QTest::addColumn<double>("top");
        QTest::addColumn<int>("extensions");
        // 1000 px of content in 320: the end is at 680.
        QTest::addRow("far from the end") << true << 584.0 << 0;
        QTest::addRow("96 px from the end") << true << 584.0 << 0;
        QTest::addRow("95 px from the end") << true << 585.0 << 1;
        QTest::addRow("at the end") << true << 680.0 << 1;
        QTest::addRow("not the wave") << false << 680.0 << 0;
    }
    void extension() {
        QFETCH(bool, wave);
        QFETCH(double, top);
        QFETCH(int, extensions);
        Player player;
        player.play(5, 0, RepeatMode::Off, wave);
        // The arguments are content height, scroll top and viewport height. What is left below is
        // 1000 - 320 - top: 96 px at 584 asks for nothing, 95 px at 585 asks once.
        player.queue.scrolled(1000, top, 320);
        QCOMPARE(player.extensions, extensions);
    }

    void activation() {
        Player player;
        // The rows are t3 t4 t5 t1 t2, so row 3 stands for queue index 0: a row number has to be
        // translated back through the wrap.
        player.play(5, 2, RepeatMode::All);
        player.queue.activate(0); // the current row
        QCOMPARE(player.output.calls, QStringList{"toggle"});
        player.queue.activate(3); // t1, after the wrap
        QCOMPARE(player.store.state().cursor, 0);
        QCOMPARE(player.output.starts(), QStringList{"t1"});
        // A row beyond the list is ignored and the cursor stays where the last activation put it.
        player.queue.activate(42);
        QCOMPARE(player.store.state().cursor, 0);
    }

    // With repeat "all" and the third of five current, only t4 and t5 move, onto each
    // other's places.
    void moveRow_data() {
        // Rows are t3 t4 t5 t1 t2, and an upcoming row r is queue index r + 2: row 2 onto row 1
        // moves t5 from index 4 to 3. Both ends must be movable rows; otherwise the queue keeps
        // its order.
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("order");
        QTest::addRow("last upcoming plays next") << 2 << 1 << "t1 t2 t3 t5 t4";
        QTest::addRow("onto the current row") << 2 << 0 << "t1 t2 t3 t4 t5";
        QTest::addRow("onto a wrapped row") << 1 << 3 << "t1 t2 t3 t4 t5";
        QTest::addRow("a wrapped row") << 4 << 1 << "t1 t2 t3 t4 t5";
        QTest::addRow("outside") << 9 << 1 << "t1 t2 t3 t4 t5";
    }
    void moveRow() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, order);
        Player player;
        player.play(5, 2, RepeatMode::All);
        player.queue.moveRow(from, to);
        QCOMPARE(player.order(), order);
    }
};

// The drag controller over the model of a real player: 8 rows of 48 px every 56 px, all in
// a 352 × 448 viewport; the third of ten tracks is current, repeat off.
class QueueDragTest : public QObject {
    Q_OBJECT

    struct Scene {
        // `player` comes before `drag` so that it is destroyed after it: the controller works on
        // the row model that the player's queue object provides.
        Player player;
        QueueDrag drag;
        QSignalSpy dropped{&drag, &QueueDrag::dropped};

        Scene() {
            // Repeat "off" hides t1 and t2, so the rows are t3 to t10 and row r is queue index r +
            // 2.
            player.play(10, 2, RepeatMode::Off);
            drag.setRows(player.queue.rows());
            drag.setProperty("rowHeight", 48);
            drag.setProperty("rowStep", 56);
            drag.setProperty("viewportWidth", 352);
            drag.setProperty("viewportHeight", 448);
            // Content as tall as the viewport leaves nothing to scroll, so only a test that raises
            // this height sees the list move.
            drag.setProperty("contentHeight", 8 * 56);
            // The controller only asks for a scroll position; a view would apply it and report it
            // back. The connection closes that loop, and without it `contentY` would never change.
            QObject::connect(&drag, &QueueDrag::scrollRequested, &drag, &QueueDrag::setContentY);
            QObject::connect(&drag, &QueueDrag::dropped, &player.queue, &QueueObject::moveRow);
        }
        // Press row `row` at its middle and move by `dy` (a drag starts beyond 5 px).
        void grab(int row, double dy = 10) {
            // A failed QVERIFY in a helper returns from the helper alone, so the calling test
            // would run on after it, though already marked as failed.
            QVERIFY(drag.press(row, 100, row * 56 + 24, true));
            drag.move(100, row * 56 + 24 + dy);
            QVERIFY(drag.dragging());
        }
    };

private slots:
    void pressesThatNeverDrag_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("primary");
        QTest::addRow("the current row") << 0 << true;
        QTest::addRow("touch") << 2 << false;
        QTest::addRow("outside the list") << 12 << true;
    }
    void pressesThatNeverDrag() {
        QFETCH(int, row);
        QFETCH(bool, primary);
        Scene scene;
        QVERIFY(!scene.drag.press(row, 100, 30, primary));
        // The pointer goes 170 px, far beyond the starting distance, so it is the refused press
        // that prevents the drag.
        scene.drag.move(100, 200);
        QVERIFY(!scene.drag.dragging());
    }

    void holdStartsAfterLongPress() {
        Scene scene;
        QVERIFY(scene.drag.press(2, 100, 2 * 56 + 24, true));
        QVERIFY(!scene.drag.dragging());
        // The pointer never moves, so only the hold timer can start the drag. The macro runs the
        // event loop, which the timer needs; 5000 ms is just an upper limit for slow machines.
        QTRY_VERIFY_WITH_TIMEOUT(scene.drag.dragging(), 5000);
        QVERIFY(scene.drag.dragHappened());
        // A press while it runs is ignored; the next press after it clears the flag.
        QVERIFY(!scene.drag.press(3, 10, 10, true));
        scene.drag.release(100, 2 * 56 + 24);
        QTRY_VERIFY_WITH_TIMEOUT(!scene.drag.active(), 5000);
        QVERIFY(scene.drag.dragHappened());
        scene.drag.press(3, 10, 10, true);
        QVERIFY(!scene.drag.dragHappened());
    }

    void quickReleaseIsAClick() {
        Scene scene;
        QVERIFY(scene.drag.press(2, 100, 2 * 56 + 24, true));
        scene.drag.move(103, 2 * 56 + 28); // 5 px
        scene.drag.release(103, 2 * 56 + 28);
        QVERIFY(!scene.drag.dragHappened());
        // Longer than the 160 ms hold, so a timer left running after the release would start a
        // drag here and be caught.
        QTest::qWait(250);
        QVERIFY(!scene.drag.dragging());
    }

    // Row 7 (t10, the last) held over row 1 (t4, right after the current one).
    void dropCommitsAfterSettling() {
        Scene scene;
        scene.grab(7);
        scene.drag.move(100, 56 + 24);
        // The row was pressed at its middle, so the pointer's y is the ghost's centre: 80 is
        // exactly the centre of row 1. Rows 1 to 6 then step down by 56 to open the gap.
        QCOMPARE(scene.drag.targetIndex(), 1);
        QCOMPARE(scene.drag.shift(1), 56.0);
        QCOMPARE(scene.drag.shift(6), 56.0);
        QCOMPARE(scene.drag.shift(7), 0.0);
        QCOMPARE(scene.drag.shift(0), 0.0);
        scene.drag.release(100, 56 + 24);
        QVERIFY(scene.drag.settling());
        QCOMPARE(scene.drag.ghostY(), 56.0); // the landing slot
        // The release only starts the settling; the drop is announced when that ends, so the
        // player's queue must not have changed yet.
        QCOMPARE(scene.dropped.count(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(scene.dropped.count(), 1, 5000);
        QCOMPARE(scene.dropped.at(0), (QVariantList{7, 1}));
        QCOMPARE(scene.player.order(), "t1 t2 t3 t10 t4 t5 t6 t7 t8 t9");
        QVERIFY(!scene.drag.active());
        // With the row really moved in the model, the shifts have to be gone too, or the rows
        // would be displaced twice.
        QCOMPARE(scene.drag.shift(2), 0.0);
    }

    void revertsPutTheRowBack_data() {
        QTest::addColumn<QString>("how");
        QTest::addRow("release 60 px right of the list") << "outside";
        QTest::addRow("pointer cancelled") << "cancel";
        QTest::addRow("Escape") << "escape";
    }
    void revertsPutTheRowBack() {
        QFETCH(QString, how);
        Scene scene;
        scene.grab(5);
        scene.drag.move(100, 2 * 56 + 24);
        QCOMPARE(scene.drag.targetIndex(), 2);
        if (how == "outside") {
            scene.drag.move(352 + 60, 2 * 56 + 24);
            QVERIFY(scene.drag.outside());
            // Beyond the tolerance the target falls back to the row's own place while still held,
            // so a release there has nowhere else to land.
            QCOMPARE(scene.drag.targetIndex(), 5);
            scene.drag.release(352 + 60, 2 * 56 + 24);
        } else if (how == "cancel") {
            scene.drag.cancel();
        } else {
            // The key goes to an object the controller knows nothing of. A plain QObject does not
            // handle key presses, so a true result means the controller took it before delivery.
            QObject other;
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QVERIFY(QCoreApplication::sendEvent(&other, &escape));
        }
        QVERIFY(scene.drag.settling());
        QCOMPARE(scene.drag.targetIndex(), 5);
        QCOMPARE(scene.drag.ghostY(), 5.0 * 56);
        QTRY_VERIFY_WITH_TIMEOUT(!scene.drag.active(), 5000);
        QCOMPARE(scene.dropped.count(), 0);
        QCOMPARE(scene.player.order(), "t1 t2 t3 t4 t5 t6 t7 t8 t9 t10");
    }

    // Escape is taken only while dragging: afterwards it reaches others again.
    void escapeIsHeldOnlyWhileDragging() {
        Scene scene;
        QObject other;
        // Qt sends this event ahead of the key press; accepting it claims the key, so that a
        // shortcut on Escape does not fire as well. The flag is cleared before each send, so it
        // tells of that delivery alone.
        QKeyEvent escape(QEvent::ShortcutOverride, Qt::Key_Escape, Qt::NoModifier);
        escape.ignore();
        QCoreApplication::sendEvent(&other, &escape);
        QVERIFY(!escape.isAccepted());
        scene.grab(3);
        escape.ignore();
        QVERIFY(QCoreApplication::sendEvent(&other, &escape));
        QVERIFY(escape.isAccepted());
        scene.drag.release(100, 3 * 56 + 34);
        escape.ignore();
        // Sent straight after the release, without waiting for the drag to finish settling: the
        // key is free as soon as the row is let go.
        QCoreApplication::sendEvent(&other, &escape);
        QVERIFY(!escape.isAccepted());
    }

    // Held in the bottom band, the list scrolls a step per frame; the target follows.
    void autoScrollFollowsThePointer() {
        Scene scene;
        scene.drag.setProperty("contentHeight", 1000);
        scene.grab(1);
        scene.drag.move(100, 448 - 8);               // 24 px deep: 7.5 px per frame
        const double before = scene.drag.contentY(); // frames may have ticked already
        scene.drag.scrollFrame();
        QCOMPARE(scene.drag.contentY(), before + 7.5);
        // 200 frames of 7.5 px would make 1500 px, well past the 552 px there are to scroll, so
        // the end is certainly reached. The pointer is then at 440 + 552 = 992 in the content,
        // below all rows, and the last movable row, 7, is the target.
        for (int i = 0; i < 200; ++i)
            scene.drag.scrollFrame();
        QCOMPARE(scene.drag.contentY(), 1000.0 - 448); // stops at the end
        QCOMPARE(scene.drag.targetIndex(), 7);
        // Unlike a cancel, which lets the row settle back, an abort ends the drag at once, so no
        // wait is needed.
        scene.drag.abort();
        QVERIFY(!scene.drag.active());
    }

    // The rows changing under a drag put it back; rows added after it keep it.
    void rowsChangingUnderTheDrag() {
        Scene scene;
        scene.grab(4);
        scene.player.store.appendQueue(numberedTracks(2, 1));
        QVERIFY(scene.drag.dragging());
        // Going on to the next track removes row 0, shifting the row numbers the drag was started
        // with. It settles back by itself, without a release, and nothing is dropped.
        scene.player.store.nextTrack();
        QVERIFY(scene.drag.settling());
        QTRY_VERIFY_WITH_TIMEOUT(!scene.drag.active(), 5000);
        QCOMPARE(scene.dropped.count(), 0);
    }
};

int main(int argc, char** argv) {
    // No window is opened, so the core application is enough; it supplies the event loop for the
    // timers and delivers the key events.
    QCoreApplication app(argc, argv);
    // Each run returns non-zero on failure, and the results are combined with "or", so a clean
    // second run cannot hide failures in the first.
    int status = 0;
    {
        QueueRulesTest rules;
        status |= QTest::qExec(&rules, argc, argv);
    }
    {
        QueueDragTest drag;
        status |= QTest::qExec(&drag, argc, argv);
    }
    return status;
}

#include "QueueRulesTest.moc"
