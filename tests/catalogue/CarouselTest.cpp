// The rules of carousels and their cards: snapping, the navigation buttons, the cover's tilt
// and the corner decoration.
#include "ui/CarouselMath.h"
#include "ui/CornerDecoration.h"

#include <QSignalSpy>
#include <QTest>

using namespace zefo;

namespace {

// Random numbers from a script, over and over.
CornerDecoration::Random scripted(QList<double> values) {
    // The position lives behind a shared pointer because a lambda's own copies are const and the
    // callable may be copied: every copy then continues the same script. The remainder wraps it,
    // so with seven values the eighth call returns the first again. The list must not be empty, or
    // the remainder would divide by zero.
    auto at = std::make_shared<qsizetype>(0);
    return [values, at] { return values[(*at)++ % values.size()]; };
}

// Counts where the cells are heading, not what is drawn: a cell still fading in already counts,
// one that is fading out towards hidden does not.
int visibleCells(const CornerDecoration& decoration) {
    const QList<DecorationCell> cells = decoration.cells();
    return int(std::count_if(cells.cbegin(), cells.cend(),
                             [](const DecorationCell& cell) { return cell.shouldBeVisible; }));
}

} // namespace

class CarouselTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Three 300 px cards 12 px apart in a 500 px view: content 924 px, greatest offset 424.
    void snapPoints_data() {
        QTest::addColumn<QList<double>>("lefts");
        QTest::addColumn<double>("content");
        QTest::addColumn<double>("view");
        QTest::addColumn<QList<double>>("points");
        // The last card's left edge, 624, lies past the greatest offset, so its point is capped to
        // 424 and the last stop shows the end of the content.
        QTest::addRow("cards") << QList<double>{0, 312, 624} << 924.0 << 500.0
                               << QList<double>{0, 312, 424};
        // 200 - 500 is negative, so the greatest offset is 0 and both cards collapse into the
        // single point 0.
        QTest::addRow("narrower than the view")
            << QList<double>{0, 100} << 200.0 << 500.0 << QList<double>{0};
        // With a 300 px view the greatest offset is 924 - 300 = 624, so nothing is capped here.
        // The points must come back in ascending order with the repeated 312 given once.
        QTest::addRow("unordered, repeated")
            << QList<double>{624, 0, 312, 312} << 924.0 << 300.0 << QList<double>{0, 312, 624};
    }
    void snapPoints() {
        QFETCH(QList<double>, lefts);
        QFETCH(double, content);
        QFETCH(double, view);
        QFETCH(QList<double>, points);
        QCOMPARE(carousel::snapPoints(lefts, content, view), points);
    }

    void navigation_data() {
        QTest::addColumn<double>("offset");
        QTest::addColumn<double>("forward");
        QTest::addColumn<double>("back");
        QTest::addRow("at the start") << 0.0 << 312.0 << 0.0;
        // 311 counts as resting on 312, so forward skips that point and goes on to 424. Without
        // the slack a click would move the cards by a single pixel.
        QTest::addRow("within the slack of a point") << 311.0 << 424.0 << 0.0;
        QTest::addRow("between points") << 200.0 << 312.0 << 0.0;
        // With no point further on, forward returns the offset it was given, while back takes the
        // point before, 312.
        QTest::addRow("at the end stays") << 424.0 << 424.0 << 312.0;
        // The slack must not strand the view: 1 px past the start, back still has a target, which
        // is 0.
        QTest::addRow("back from 1 px") << 1.0 << 312.0 << 0.0;
    }
    void navigation() {
        QFETCH(double, offset);
        QFETCH(double, forward);
        QFETCH(double, back);
        const QList<double> points{0, 312, 424};
        QCOMPARE(carousel::forwardTarget(points, offset), forward);
        QCOMPARE(carousel::backTarget(points, offset), back);
    }

    void buttonsAndMasks_data() {
        QTest::addColumn<double>("offset");
        QTest::addColumn<double>("content");
        QTest::addColumn<bool>("back");
        QTest::addColumn<bool>("forward");
        QTest::addRow("start") << 0.0 << 924.0 << false << true;
        QTest::addRow("middle") << 200.0 << 924.0 << true << true;
        // The greatest offset is 924 - 500 = 424. One pixel short of it already counts as the end,
        // so the forward button goes away even if scrolling stops a fraction early.
        QTest::addRow("end") << 423.0 << 924.0 << true << false;
        QTest::addRow("narrower than the view") << 0.0 << 400.0 << false << false;
    }
    void buttonsAndMasks() {
        QFETCH(double, offset);
        QFETCH(double, content);
        QFETCH(bool, back);
        QFETCH(bool, forward);
        QCOMPARE(carousel::canScrollBack(offset), back);
        QCOMPARE(carousel::canScrollForward(offset, content, 500), forward);
    }

    void settlesOnTheNearestPoint() {
        // The halfway marks decide. Between 0 and 312 that is 156, so 150 falls back and 170 moves
        // on; between 312 and 424 it is 368, so 400 ends at 424.
        QCOMPARE(carousel::nearestPoint({0, 312, 424}, 150), 0.0);
        QCOMPARE(carousel::nearestPoint({0, 312, 424}, 170), 312.0);
        QCOMPARE(carousel::nearestPoint({0, 312, 424}, 400), 424.0);
    }

    void coverTilt_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("aboutVertical");
        QTest::addColumn<double>("aboutHorizontal");
        // Positions are fractions of the cover, from 0 to 1, and the tilt reaches 4 at the edges.
        // The two axes have opposite signs: the vertical one grows with x, the horizontal one
        // falls as y grows.
        QTest::addRow("top-left corner") << 0.0 << 0.0 << -4.0 << 4.0;
        QTest::addRow("centre") << 0.5 << 0.5 << 0.0 << 0.0;
        QTest::addRow("bottom-right corner") << 1.0 << 1.0 << 4.0 << -4.0;
        // Eight units across the whole cover, rounded to two decimals: (0.123 - 0.5) * 8 = -3.016
        // gives -3.02, and (0.5 - 0.8766) * 8 = -3.0128 gives -3.01.
        QTest::addRow("two decimals") << 0.123 << 0.8766 << -3.02 << -3.01;
    }
    void coverTilt() {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(double, aboutVertical);
        QFETCH(double, aboutHorizontal);
        QCOMPARE(carousel::tiltAboutVertical(x), aboutVertical);
        QCOMPARE(carousel::tiltAboutHorizontal(y), aboutHorizontal);
    }

    // However the dice fall, at least three cells are meant to be visible after the start
    // and after every step of every cell.
    void atLeastThreeCellsStayVisible_data() {
        QTest::addColumn<QList<double>>("dice");
        // A single value answers every draw. Here each draw speaks for hiding, so the three
        // visible cells must come from the decoration's own rule and not from luck.
        QTest::addRow("always hidden") << QList<double>{0.9};
        QTest::addRow("always visible") << QList<double>{0.1};
        QTest::addRow("mixed") << QList<double>{0.1, 0.7, 0.6, 0.2, 0.9, 0.4, 0.8};
    }
    void atLeastThreeCellsStayVisible() {
        QFETCH(QList<double>, dice);
        CornerDecoration decoration(scripted(dice));
        QVERIFY(visibleCells(decoration) >= 3);
        for (int round = 0; round < 4; ++round) {
            for (int cell = 0; cell < CornerDecoration::kCells; ++cell) {
                // Each cell goes through its three steps in order before the next one starts, and
                // the count is checked after each step, since a dip between two steps would be
                // missed at the end of the cycle. The script is not rewound between rounds.
                decoration.beginCycle(cell);
                QVERIFY(visibleCells(decoration) >= 3);
                decoration.settleCell(cell);
                QVERIFY(visibleCells(decoration) >= 3);
                decoration.endFadeIn(cell);
                QVERIFY(visibleCells(decoration) >= 3);
            }
        }
    }

    // All hidden at first: the first three cells turn visible, fading in, so none is opaque
    // until its fade ends.
    void cellsFadeBeforeTheyAreOpaque() {
        CornerDecoration decoration(scripted({0.9}));
        // A copy taken at this moment. The later checks call cells() again, because this list does
        // not follow the decoration.
        QList<DecorationCell> cells = decoration.cells();
        for (int i = 0; i < 3; ++i) {
            QVERIFY(cells[i].shouldBeVisible);
            QVERIFY(cells[i].fadingIn);
            QVERIFY(!cells[i].opaque());
        }
        // Only as many cells as the minimum needs are turned visible; the fourth keeps the hidden
        // state it drew.
        QVERIFY(!cells[3].shouldBeVisible);
        decoration.endFadeIn(0);
        QVERIFY(decoration.cells()[0].opaque());
        decoration.beginCycle(0); // visible: it fades out
        QVERIFY(decoration.cells()[0].fadingOut);
        QVERIFY(!decoration.cells()[0].opaque());
    }

    // Running, the cells change on their own; stopped, nothing moves any more.
    void runsOnlyWhenAsked() {
        CornerDecoration decoration;
        const QList<DecorationCell> start = decoration.cells();
        // A new decoration is not running, so more than a second with the event loop turning must
        // leave the cells as they were built.
        QTest::qWait(1200);
        QCOMPARE(decoration.cells(), start);
        decoration.setRunning(true);
        QTRY_VERIFY_WITH_TIMEOUT(decoration.cells() != start, 3000);
        decoration.setRunning(false);
        // Taken after the stop, so that whatever the stop itself settles is not mistaken for later
        // movement.
        const QList<DecorationCell> stopped = decoration.cells();
        QTest::qWait(2000);
        QCOMPARE(decoration.cells(), stopped);
    }

    // A fade moves in steps of the calm clock, at most one a tick, and two cards fading at
    // once step in the same ticks: the window draws one frame for both.
    void fadesStepTogetherOnTheCalmClock() {
        CornerDecoration first(scripted({0.9}));
        CornerDecoration second(scripted({0.9}));
        QList<quint64> firstTicks, secondTicks;
        // Each change of the poses notes the number of the tick it came in. Equal lists then mean
        // that both decorations moved in exactly the same ticks.
        connect(&first, &CornerDecoration::posesChanged, this,
                [&] { firstTicks << CalmClock::instance().ticks(); });
        connect(&second, &CornerDecoration::posesChanged, this,
                [&] { secondTicks << CalmClock::instance().ticks(); });
        QCOMPARE(first.poses()[0].opacity, 0.0);
        first.endFadeIn(0); // the first cell turns opaque, fading in
        second.endFadeIn(0);
        // Ending the fade-in flips the cell's state at once, but the drawn opacity waits for the
        // clock, so it is still 0 here.
        QCOMPARE(first.poses()[0].opacity, 0.0);
        QTRY_COMPARE_WITH_TIMEOUT(first.poses()[0].opacity, 1.0, 4000);
        // Both fades must be over before the lists are compared, or the second could still lack
        // its last tick.
        QTRY_COMPARE(second.poses()[0].opacity, 1.0);
        QCOMPARE(firstTicks, secondTicks);
        const qsizetype distinct = QSet<quint64>(firstTicks.begin(), firstTicks.end()).size();
        // A set drops repeats, so equal sizes mean that no tick moved the poses twice.
        QCOMPARE(distinct, firstTicks.size());
        QVERIFY2(firstTicks.size() >= 10, "the fade jumped instead of moving");
        // The fade's length divided by the tick interval gives the expected number of steps; two
        // more are allowed for its ends.
        QVERIFY(firstTicks.size() <= CornerDecoration::kFadeMs / CalmClock::kIntervalMs + 2);
        const QList<DecorationPose> still = first.poses();
        QTest::qWait(3 * CalmClock::kIntervalMs);
        QCOMPARE(first.poses(), still);
        // A finished fade also has to leave the clock, not just stand still while it keeps
        // receiving ticks.
        QVERIFY(!CalmClock::instance().isSubscribed(&first));
    }

    // Stopped mid-fade, a cell stands where it was going and nothing moves any more.
    void stoppingSettlesTheFades() {
        CornerDecoration decoration(scripted({0.9}));
        decoration.endFadeIn(0);
        // Waits for the first step, to catch the cell between its two ends. The decoration is not
        // running yet: a fade moves without that.
        QTRY_VERIFY(decoration.poses()[0].opacity > 0);
        QVERIFY(decoration.poses()[0].opacity < 1);
        // A new decoration is stopped already, so it is started first to give the stop something
        // to end.
        decoration.setRunning(true);
        decoration.setRunning(false);
        QCOMPARE(decoration.poses()[0].opacity, 1.0);
        // Created after the stop, so the jump to full opacity is not counted, only what would
        // follow it.
        QSignalSpy moved(&decoration, &CornerDecoration::posesChanged);
        QTest::qWait(4 * CalmClock::kIntervalMs);
        QCOMPARE(moved.count(), 0);
    }
};

// Runs under a QCoreApplication, without any window, yet with the event loop that the waits and
// the clock depend on.
QTEST_GUILESS_MAIN(CarouselTest)
#include "CarouselTest.moc"
