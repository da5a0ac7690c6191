// The sliders' rules: pointer fractions with edge snapping, key steps, seek and volume values
// and their texts.
#include "controls/SliderMath.h"

#include <QTest>
#include <cmath>

using namespace zefo;

// Checks the slider arithmetic on plain numbers, with no widget or player. A pointer position or a
// time in seconds becomes a fraction from 0 to 1, a step moves that fraction and is held inside
// the range, and the percent and text functions give its readable form.
class SliderMathTest : public QObject {
    Q_OBJECT
private slots:
    void pointerFraction_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("snap");
        QTest::addColumn<double>("expected");
        QTest::addRow("middle") << 50.0 << 200.0 << false << 0.25;
        QTest::addRow("left of the track") << -30.0 << 200.0 << false << 0.0;
        QTest::addRow("right of the track") << 500.0 << 200.0 << true << 1.0;
        QTest::addRow("98 % snaps to 100 %") << 98.0 << 100.0 << true << 1.0;
        QTest::addRow("2 % snaps to 0 % (muting)") << 2.0 << 100.0 << true << 0.0;
        QTest::addRow("98 % without snapping") << 98.0 << 100.0 << false << 0.98;
        // Both snapping limits are strict, so exactly 0.03 and 0.97 pass through unchanged while
        // 0.02 and 0.98 jump to the ends.
        QTest::addRow("3 % is not below 3 %") << 3.0 << 100.0 << true << 0.03;
        QTest::addRow("97 % is not above 97 %") << 97.0 << 100.0 << true << 0.97;
        // A track without width must give 0 and not a division by zero; the next row asks the same
        // of a NaN pointer.
        QTest::addRow("no width") << 10.0 << 0.0 << true << 0.0;
        QTest::addRow("not a number") << std::nan("") << 100.0 << false << 0.0;
    }
    void pointerFraction() {
        QFETCH(double, x);
        QFETCH(double, width);
        QFETCH(bool, snap);
        QFETCH(double, expected);
        QCOMPARE(slider::pointerFraction(x, width, snap), expected);
    }

    void seekStepsOfFiveSeconds() {
        // A 3-minute track: an arrow key moves by 5 seconds, and stops at the ends.
        const double duration = 180;
        const double step = slider::seekStep(duration);
        double value = slider::seekValue(60, duration);
        value = slider::stepped(value, step, +1);
        // 60 s is 0.333 of the track and a step is 5/180, so one step up gives 65 s. Rounding
        // hides the floating-point remainder.
        QCOMPARE(qRound(value * duration), 65);
        value = slider::stepped(slider::stepped(value, step, -1), step, -1);
        QCOMPARE(qRound(value * duration), 55);
        // 178 + 5 passes the end and 2 - 5 passes the start, so both must land exactly on the
        // limit.
        QCOMPARE(slider::stepped(slider::seekValue(178, duration), step, +1), 1.0);
        QCOMPARE(slider::stepped(slider::seekValue(2, duration), step, -1), 0.0);
        // Without a duration: value 0 and a 5 % step.
        QCOMPARE(slider::seekValue(30, 0), 0.0);
        QCOMPARE(slider::seekStep(0), 0.05);
        QCOMPARE(slider::seekValueText(65, 180), QStringLiteral("01:05 / 03:00"));
        QCOMPARE(slider::percent(slider::seekValue(65, 180)), 36);
    }

    void volumeValues() {
        QCOMPARE(slider::volumeValue(0.8, false), 0.8);
        QCOMPARE(slider::volumeValue(0.8, true), 0.0);
        // 80.5 rounds up to 81; the next two lines step to 1.01 and -0.01, which are clamped
        // before they become text.
        QCOMPARE(slider::volumeValueText(0.805), QStringLiteral("81%"));
        QCOMPARE(slider::volumeValueText(slider::stepped(0.99, 0.02, +1)), QStringLiteral("100%"));
        QCOMPARE(slider::volumeValueText(slider::stepped(0.01, 0.02, -1)), QStringLiteral("0%"));
    }
};

QTEST_GUILESS_MAIN(SliderMathTest)
#include "SliderMathTest.moc"
