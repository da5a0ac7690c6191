// The UI kit's rules in numbers: the sliders' pointer fractions with edge snapping, key steps,
// seek and volume values and their texts; the scroll area's thumb; times as minutes and
// seconds.
#include "ui/ScrollAreaMath.h"
#include "ui/SliderMath.h"
#include "ui/TimeFormat.h"

#include <QTest>
#include <cmath>
#include <limits>

using namespace zefo;

// Pins down the arithmetic behind the sliders, the scroll thumb and the time texts with worked
// numbers. The functions are called directly with plain values, so no window or GUI application is
// needed. Table-driven slots take their rows from the matching _data slot, while the seek and
// volume slots chain calls, feeding the value from one step into the next. Many rows sit on a
// limit, where a changed comparison or a lost clamp would show first.
class KitMathTest : public QObject {
    Q_OBJECT
private slots:
    void pointerFraction_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("snap");
        QTest::addColumn<double>("expected");
        // The fraction is x over width: 50 / 200 = 0.25. The next two rows give -0.15 and 2.5,
        // which are clamped to 0 and 1.
        QTest::addRow("middle") << 50.0 << 200.0 << false << 0.25;
        QTest::addRow("left of the track") << -30.0 << 200.0 << false << 0.0;
        QTest::addRow("right of the track") << 500.0 << 200.0 << true << 1.0;
        // newRow, not addRow: addRow reads its name as a printf format, and a stray "%"
        // there reads arguments that were never passed.
        QTest::newRow("98 % snaps to 100 %") << 98.0 << 100.0 << true << 1.0;
        QTest::newRow("2 % snaps to 0 % (muting)") << 2.0 << 100.0 << true << 0.0;
        QTest::newRow("98 % without snapping") << 98.0 << 100.0 << false << 0.98;
        // Both limits are strict: snapping needs a fraction below 0.03 or above 0.97, so the
        // limits themselves are kept.
        QTest::newRow("3 % is not below 3 %") << 3.0 << 100.0 << true << 0.03;
        QTest::newRow("97 % is not above 97 %") << 97.0 << 100.0 << true << 0.97;
        // A zero width must give 0 instead of a division by zero, and snapping does not change
        // that.
        QTest::addRow("no width") << 10.0 << 0.0 << true << 0.0;
        QTest::addRow("not a number") << std::nan("") << 100.0 << false << 0.0;
    }
    void pointerFraction() {
        QFETCH(double, x);
        QFETCH(double, width);
        QFETCH(bool, snap);
        QFETCH(double, expected);
        // QCOMPARE allows doubles a small relative error, but an expected 0.0 has to be met
        // exactly.
        QCOMPARE(slider::pointerFraction(x, width, snap), expected);
    }

    void seekStepsOfFiveSeconds() {
        // A 3-minute track: an arrow key moves by 5 seconds, and stops at the ends.
        const double duration = 180;
        // Slider values are fractions of the track, so the step is 5 / 180, about 0.028.
        // Multiplying by the duration turns a value back into seconds.
        const double step = slider::seekStep(duration);
        double value = slider::seekValue(60, duration);
        value = slider::stepped(value, step, +1);
        QCOMPARE(qRound(value * duration), 65);
        // Two steps back from 65 seconds give 55.
        value = slider::stepped(slider::stepped(value, step, -1), step, -1);
        QCOMPARE(qRound(value * duration), 55);
        // 178 + 5 passes the end at 180, and 2 - 5 falls before the start, so these land exactly
        // on 1 and 0.
        QCOMPARE(slider::stepped(slider::seekValue(178, duration), step, +1), 1.0);
        QCOMPARE(slider::stepped(slider::seekValue(2, duration), step, -1), 0.0);
        // Without a duration: value 0 and a 5 % step.
        QCOMPARE(slider::seekValue(30, 0), 0.0);
        QCOMPARE(slider::seekStep(0), 0.05);
        QCOMPARE(slider::seekValueText(65, 180), QStringLiteral("01:05 / 03:00"));
        // 65 / 180 is 0.361, shown as 36 percent.
        QCOMPARE(slider::percent(slider::seekValue(65, 180)), 36);
    }

    void volumeValues() {
        QCOMPARE(slider::volumeValue(0.8, false), 0.8);
        // Muting shows 0 whatever the stored volume is.
        QCOMPARE(slider::volumeValue(0.8, true), 0.0);
        // 80.5 percent rounds up to 81.
        QCOMPARE(slider::volumeValueText(0.805), QStringLiteral("81%"));
        QCOMPARE(slider::volumeValueText(slider::stepped(0.99, 0.02, +1)), QStringLiteral("100%"));
        QCOMPARE(slider::volumeValueText(slider::stepped(0.01, 0.02, -1)), QStringLiteral("0%"));
    }

    void thumb_data() {
        QTest::addColumn<double>("content");
        QTest::addColumn<double>("visible");
        QTest::addColumn<double>("top");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<double>("length");
        QTest::addColumn<double>("offset");
        QTest::addRow("fits") << 320.0 << 320.0 << 0.0 << false << 0.0 << 0.0;
        QTest::addRow("1 px over still fits") << 321.0 << 320.0 << 0.0 << false << 0.0 << 0.0;
        // The track is the viewport less 8 px: 320 - 8 = 312. The thumb takes the visible share of
        // it: 312 * 320 / 640 = 156.
        QTest::addRow("twice, at top") << 640.0 << 320.0 << 0.0 << true << 156.0 << 0.0;
        QTest::addRow("twice, at end") << 640.0 << 320.0 << 320.0 << true << 156.0 << 156.0;
        // The offset is the scrolled share of the thumb's free travel: 160 / 320 * (312 - 156) =
        // 78.
        QTest::addRow("twice, halfway") << 640.0 << 320.0 << 160.0 << true << 156.0 << 78.0;
        // The visible share would be only 3.12 px, so the length is raised to 24. The travel is
        // then 312 - 24 = 288, and half way down gives 144.
        QTest::addRow("long: minimum thumb")
            << 32000.0 << 320.0 << 15840.0 << true << 24.0 << 144.0;
        // A top of 400 lies beyond the last position, 320, and is clamped so that the thumb cannot
        // leave its track.
        QTest::addRow("overshoot stays on track")
            << 640.0 << 320.0 << 400.0 << true << 156.0 << 156.0;
        QTest::addRow("no viewport") << 640.0 << 0.0 << 0.0 << false << 0.0 << 0.0;
    }
    void thumb() {
        QFETCH(double, content);
        QFETCH(double, visible);
        QFETCH(double, top);
        QFETCH(bool, shown);
        QFETCH(double, length);
        QFETCH(double, offset);
        const ScrollThumb t = scrollarea::thumb(content, visible, top);
        QCOMPARE(t.shown, shown);
        QCOMPARE(t.length, length);
        QCOMPARE(t.offset, offset);
        if (shown)
            QCOMPARE(t.track, visible - 8);
    }

    void thumbDrag_data() {
        QTest::addColumn<double>("pressTop");
        QTest::addColumn<double>("distance");
        QTest::addColumn<double>("top");
        // 640 over 320: track 312, thumb 156, so 1 px of thumb is 320 / 156 px of content.
        QTest::addRow("down 78 px") << 0.0 << 78.0 << 160.0;
        QTest::addRow("up from the end") << 320.0 << -156.0 << 0.0;
        // 500 px of thumb is about 1026 px of content; added to 100 that is clamped to the last
        // position, 320.
        QTest::addRow("past the end") << 100.0 << 500.0 << 320.0;
        QTest::addRow("past the start") << 100.0 << -500.0 << 0.0;
    }
    void thumbDrag() {
        QFETCH(double, pressTop);
        QFETCH(double, distance);
        QFETCH(double, top);
        // The distance counts from the press, not from the previous move, and is added to the
        // scroll position held at that moment.
        QCOMPARE(scrollarea::draggedTop(pressTop, distance, 640, 320), top);
    }

    void formatTime_data() {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("text");
        QTest::addRow("zero") << 0.0 << "00:00";
        QTest::addRow("187") << 187.0 << "03:07";
        QTest::addRow("fraction is cut, not rounded") << 59.99 << "00:59";
        QTest::addRow("negative") << -12.0 << "00:00";
        // Minutes do not roll over into hours, and in the next row they grow to three digits.
        QTest::addRow("an hour and a half") << 5400.0 << "90:00";
        QTest::addRow("over 100 minutes") << 6001.0 << "100:01";
        QTest::addRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "00:00";
        QTest::addRow("infinite") << std::numeric_limits<double>::infinity() << "00:00";
    }
    void formatTime() {
        QFETCH(double, seconds);
        QFETCH(QString, text);
        // The qualifier is needed because this slot has the same name and would hide the free
        // function.
        QCOMPARE(zefo::formatTime(seconds), text);
        QCOMPARE(TimeFormat().formatTime(seconds), text);
    }
};

QTEST_GUILESS_MAIN(KitMathTest)
#include "KitMathTest.moc"
