// Skeleton blocks pulse on an animation clock the test steps by hand: rows with different
// delays keep one period, however long they pulse, and none pulses while the window cannot
// be seen.
#include "ShellTestSupport.h"

#include <QAnimationDriver>
#include <QCoreApplication>
#include <QQmlComponent>
#include <QQuickItem>
#include <QTest>
#include <QWindow>
#include <memory>

Q_IMPORT_QML_PLUGIN(Zefo_FoundationPlugin)

namespace {

class SteppedClock final : public QAnimationDriver {
public:
    void step(qint64 ms) {
        // Animations join the clock from the event loop.
        QCoreApplication::processEvents();
        now_ += ms;
        advance();
    }
    qint64 elapsed() const override { return now_; }

private:
    qint64 now_ = 0;
};

// Whether `block` pulses over the next 1.5 s of the clock.
bool pulses(SteppedClock& clock, const QQuickItem* block) {
    double low = 1, high = 0;
    for (int t = 0; t < 1500; t += 100) {
        clock.step(100);
        low = std::min(low, block->opacity());
        high = std::max(high, block->opacity());
    }
    return high - low > 0.1;
}

const QByteArray kRows = R"(
import QtQuick
import Zefo.Foundation
Item {
    Skeleton { objectName: "first"; width: 10; height: 10 }
    Skeleton { objectName: "later"; width: 10; height: 10; delay: 600 }
}
)";

} // namespace

class SkeletonPulseTest : public QObject {
    Q_OBJECT
    zefo::ShellTestSetup setup_;

private Q_SLOTS:
    void delayedRowsStayInStep() {
        SteppedClock clock;
        clock.install();
        QQmlEngine engine;
        setup_.qmlEngineAvailable(&engine);
        QQmlComponent component(&engine);
        component.setData(kRows, QUrl());
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        auto* first = root->findChild<QQuickItem*>("first");
        auto* later = root->findChild<QQuickItem*>("later");
        QVERIFY(first && later);

        // opacity of each block every 100 ms over ten periods of 2.6 s
        constexpr int stepMs = 100;
        QList<double> firstOpacity, laterOpacity;
        for (int t = 0; t <= 26000; t += stepMs) {
            firstOpacity << first->opacity();
            laterOpacity << later->opacity();
            clock.step(stepMs);
        }
        clock.uninstall();
        QVERIFY(*std::min_element(firstOpacity.cbegin(), firstOpacity.cend()) < 0.5);

        // The later block shows, 600 ms on, what the first showed: in the first period and in
        // the tenth alike.
        const int lag = 600 / stepMs;
        for (int i = 0; i + lag < firstOpacity.size(); ++i) {
            QVERIFY2(std::abs(laterOpacity[i + lag] - firstOpacity[i]) < 0.03,
                     qPrintable(QStringLiteral("at %1 ms: %2 against %3")
                                    .arg((i + lag) * stepMs)
                                    .arg(laterOpacity[i + lag])
                                    .arg(firstOpacity[i])));
        }
    }

    void stillWhileTheWindowCannotBeSeen() {
        SteppedClock clock;
        clock.install();
        QQmlEngine engine;
        setup_.qmlEngineAvailable(&engine);
        QWindow window;
        setup_.shell()->platform().watchWindow(&window);
        QQmlComponent component(&engine);
        component.setData(kRows, QUrl());
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        auto* block = root->findChild<QQuickItem*>("first");
        QVERIFY(block);

        QVERIFY2(!pulses(clock, block), "pulses in a window not yet shown");
        window.show();
        QVERIFY2(pulses(clock, block), "still in a shown window");
        window.showMinimized();
        QVERIFY2(!pulses(clock, block), "pulses in a minimised window");
        window.showNormal();
        QVERIFY2(pulses(clock, block), "still once restored");
        window.hide();
        QVERIFY2(!pulses(clock, block), "pulses in a window hidden to the tray");
        setup_.shell()->platform().watchWindow(nullptr);
        clock.uninstall();
    }
};

QTEST_MAIN(SkeletonPulseTest)
#include "SkeletonPulseTest.moc"
