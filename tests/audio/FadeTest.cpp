/*
 * Checks the fade curve and the gains that fades put on real mpv channels playing to the "null"
 * output. The two pure functions, fadeShape and relativeGain, are checked against tables; the
 * remaining tests run Fades on the event loop and read the channel's gain. Fades takes the squared
 * volume from a callback, so a test sets or changes the volume through what its lambda returns.
 * Fades step on a timer, so the tests must wait with the event loop running, and their bounds
 * leave room for a step that comes late.
 */
#include "GainTrace.h"
#include "audio/Fades.h"
#include "audio/MpvChannel.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <clocale>
#include <cmath>
#include <numbers>

using namespace zefo;

class FadeTest : public QObject {
    Q_OBJECT
private slots:
    // libmpv needs the "C" numeric locale, and the application object may have set the user's own,
    // so this must run before the first channel is built.
    void initTestCase() { std::setlocale(LC_NUMERIC, "C"); }

    void shape_data() {
        QTest::addColumn<double>("p");
        QTest::addColumn<bool>("eased");
        QTest::addColumn<double>("shaped");
        QTest::addRow("eased start") << 0.0 << true << 0.0;
        // The eased curve is sin²(p·π/2): a quarter of the way gives sin²(π/8) ≈ 0.146, well below
        // the linear 0.25, while both meet at one half.
        QTest::addRow("eased quarter")
            << 0.25 << true << std::pow(std::sin(std::numbers::pi / 8), 2);
        QTest::addRow("eased middle") << 0.5 << true << 0.5;
        QTest::addRow("eased end") << 1.0 << true << 1.0;
        QTest::addRow("linear quarter") << 0.25 << false << 0.25;
        // Progress beyond 1 is held at the end value, so a late last step can't overshoot.
        QTest::addRow("past the end") << 1.4 << true << 1.0;
    }
    void shape() {
        QFETCH(double, p);
        QFETCH(bool, eased);
        QFETCH(double, shaped);
        QVERIFY(std::abs(fadeShape(p, eased) - shaped) < 1e-12);
    }

    // The relative gain is the gain divided by the squared volume, at most 1: 0.5 at 0.25 would be
    // 2 and becomes 1. At volume zero there is nothing to divide by, and the answer is 1.
    void relative_data() {
        QTest::addColumn<double>("gain");
        QTest::addColumn<double>("volumeSquared");
        QTest::addColumn<double>("relative");
        QTest::addRow("half of full") << 0.5 << 1.0 << 0.5;
        QTest::addRow("at rest") << 0.36 << 0.36 << 1.0;
        QTest::addRow("above volume") << 0.5 << 0.25 << 1.0;
        QTest::addRow("volume zero") << 0.0 << 0.0 << 1.0;
    }
    void relative() {
        QFETCH(double, gain);
        QFETCH(double, volumeSquared);
        QFETCH(double, relative);
        QCOMPARE(relativeGain(gain, volumeSquared), relative);
    }

    // A real channel's gain follows relative(t) × volume² in 40 ms steps and the done action
    // runs once, at the end.
    void followsTheCurve_data() {
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        QTest::addColumn<int>("ms");
        QTest::addColumn<bool>("eased");
        QTest::addColumn<double>("volumeSquared");
        QTest::addRow("crossfade in, eased") << 0.0 << 1.0 << 600 << true << 1.0;
        QTest::addRow("crossfade out, eased") << 1.0 << 0.0 << 600 << true << 0.64;
        QTest::addRow("track change in, 220 ms") << 0.0 << 1.0 << 220 << false << 0.49;
        QTest::addRow("pause out from a partial gain, 140 ms") << 0.6 << 0.0 << 140 << false << 1.0;
    }
    // Records the gain through a whole fade, then checks the end state, each value seen against
    // the curve, and the number of steps.
    void followsTheCurve() {
        QFETCH(double, from);
        QFETCH(double, to);
        QFETCH(int, ms);
        QFETCH(bool, eased);
        QFETCH(double, volumeSquared);
        MpvChannel channel({QStringLiteral("null"), {}});
        // A gain that no row starts its fade from (they start at 0, 0.64, 0 and 0.6), so the first
        // step shows up as a change.
        channel.setGain(0.3);
        Fades fades([&] { return volumeSquared; });
        GainTrace trace(channel);
        int done = 0;
        double doneAtMs = -1;
        trace.start();
        fades.fade(&channel, from, to, ms, eased, [&] {
            ++done;
            doneAtMs = trace.clock.nsecsElapsed() / 1e6;
        });
        // The first step runs at once (a few microseconds into the fade).
        QVERIFY(std::abs(channel.gain() - from * volumeSquared) < 1e-3);
        QCOMPARE(fades.running(), 1);
        QVERIFY(QTest::qWaitFor([&] { return done > 0; }, ms + 1000));
        // More than two further steps, long enough for a second done action or a stray step to
        // show.
        QTest::qWait(100);
        QCOMPARE(done, 1);
        QCOMPARE(fades.running(), 0);
        // The fade may not end early, and may end late by one 40 ms step plus 5 ms.
        QVERIFY2(doneAtMs >= ms && doneAtMs < ms + 45, qPrintable(QString::number(doneAtMs)));
        QCOMPARE(channel.gain(), to * volumeSquared);

        // The curve at a given time, scaled by the volume. Halfway through the eased fade out at
        // 0.64 it is (1 − 0.5) × 0.64 = 0.32.
        auto expected = [&](double atMs) {
            return (from + (to - from) * fadeShape(atMs / ms, eased)) * volumeSquared;
        };
        // Every value seen is the curve at a step time no more than one step (and the
        // polling) before it was seen.
        const auto& points = trace.points;
        QVERIFY(points.size() >= 2);
        // Starts at 1, as the first point is the 0.3 from before the fade, which is not on the
        // curve.
        for (qsizetype i = 1; i < points.size(); ++i) {
            // A value seen at 130 ms must lie between the curve at 82 ms and at 131 ms. The bounds
            // are ordered by min and max because a fade out falls.
            const double a = expected(points[i].ms - Fades::kStepMs - 8);
            const double b = expected(points[i].ms + 1);
            QVERIFY2(points[i].gain >= std::min(a, b) - 1e-9 &&
                         points[i].gain <= std::max(a, b) + 1e-9,
                     qPrintable(QStringLiteral("gain %1 at %2 ms outside [%3, %4]")
                                    .arg(points[i].gain)
                                    .arg(points[i].ms)
                                    .arg(std::min(a, b))
                                    .arg(std::max(a, b))));
        }
        // One step every 40 ms: the steps after the first.
        const int steps = int(points.size()) - 2; // minus the starting gain and the first step
        // Rounded up, since the last step lands on the end even when the length is no multiple of
        // 40 ms: 220 / 40 = 5.5 gives 6, and 5 to 7 pass.
        const int ideal = int(std::ceil(double(ms) / Fades::kStepMs));
        QVERIFY2(steps >= ideal - 1 && steps <= ideal + 1,
                 qPrintable(QStringLiteral("%1 steps, %2 expected").arg(steps).arg(ideal)));
    }

    // The volume callback is read again at each step, not once at the start. About 355 ms into 800
    // the latest step has a relative gain of roughly 0.39 to 0.44, so the gain is about 0.1 once
    // the volume drops to 0.25.
    void volumeChangeTakesEffectAtTheNextStep() {
        MpvChannel channel({QStringLiteral("null"), {}});
        double volumeSquared = 1.0;
        Fades fades([&] { return volumeSquared; });
        fades.fade(&channel, 0, 1, 800, false);
        QTest::qWait(300);
        volumeSquared = 0.25;
        // One step and a margin, so at least one step has run since the change.
        QTest::qWait(Fades::kStepMs + 15);
        // Relative gain near 0.4 now scaled by 0.25.
        QVERIFY2(channel.gain() > 0.25 * 0.35 && channel.gain() < 0.25 * 0.5,
                 qPrintable(QString::number(channel.gain())));
        QVERIFY(QTest::qWaitFor([&] { return fades.running() == 0; }, 2000));
        QCOMPARE(channel.gain(), 0.25);
    }

    // With no length, fade() sets the end gain, 0.5 × 0.81 = 0.405, and runs the done action
    // before it returns; the event loop is not needed.
    void zeroLengthFinishesAtOnce() {
        MpvChannel channel({QStringLiteral("null"), {}});
        Fades fades([] { return 0.81; });
        bool done = false;
        fades.fade(&channel, 1, 0.5, 0, true, [&] { done = true; });
        QVERIFY(done);
        QCOMPARE(channel.gain(), 0.405);
        QCOMPARE(fades.running(), 0);
    }

    // One Fades runs both channels at once. Cancelling leaves each gain where its last step put
    // it, neither jumping to the end nor going back.
    void cancelStopsEveryFadeWithoutItsDoneAction() {
        MpvChannel in({QStringLiteral("null"), {}});
        MpvChannel out({QStringLiteral("null"), {}});
        Fades fades([] { return 1.0; });
        int done = 0;
        fades.fade(&in, 0, 1, 400, true, [&] { ++done; });
        fades.fade(&out, 1, 0, 400, true, [&] { ++done; });
        QTest::qWait(150);
        fades.cancelAll();
        const double inGain = in.gain();
        const double outGain = out.gain();
        QVERIFY(inGain > 0 && inGain < 1 && outGain > 0 && outGain < 1);
        // Only about 250 ms of the fades were left, so one that had survived would have finished
        // by now and shown in the count or the gains.
        QTest::qWait(400);
        QCOMPARE(done, 0);
        QCOMPARE(in.gain(), inGain);
        QCOMPARE(out.gain(), outGain);
        QCOMPARE(fades.running(), 0);
    }

    // The done action calls fade() on the same Fades and channel, so finishing a fade must allow a
    // new one to be added meanwhile. The final gain of 1 shows that the first fade, which ends at
    // 0, leaves the second alone.
    void doneActionMayStartTheNextFade() {
        MpvChannel channel({QStringLiteral("null"), {}});
        Fades fades([] { return 1.0; });
        QStringList log;
        fades.fade(&channel, 1, 0, 80, false, [&] {
            log << "out";
            fades.fade(&channel, 0, 1, 80, false, [&] { log << "in"; });
        });
        QVERIFY(QTest::qWaitFor([&] { return log.size() == 2; }, 1000));
        QCOMPARE(log, (QStringList{"out", "in"}));
        QCOMPARE(channel.gain(), 1.0);
    }
};

QTEST_GUILESS_MAIN(FadeTest)
#include "FadeTest.moc"
