#pragma once

#include "CalmClock.h"

#include <QList>
#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <array>
#include <functional>

namespace zefo {

// One of the six quarter circles in a playlist card's corner.
struct DecorationCell {
    Q_GADGET
    QML_VALUE_TYPE(decorationCell)
    Q_PROPERTY(bool flipHorizontally MEMBER flipHorizontally)
    Q_PROPERTY(bool flipVertically MEMBER flipVertically)
    Q_PROPERTY(bool fadingOut MEMBER fadingOut)
    Q_PROPERTY(bool fadingIn MEMBER fadingIn)
    Q_PROPERTY(bool shouldBeVisible MEMBER shouldBeVisible)
    // Drawn fully opaque: visible and neither fading in nor out.
    Q_PROPERTY(bool opaque READ opaque)
public:
    bool flipHorizontally = false;
    bool flipVertically = false;
    bool fadingOut = false;
    bool fadingIn = false;
    bool shouldBeVisible = false;
    bool opaque() const { return shouldBeVisible && !fadingIn && !fadingOut; }
    bool operator==(const DecorationCell&) const = default;
};

// Where a cell is drawn at this moment, between the states of its cycle.
struct DecorationPose {
    Q_GADGET
    QML_VALUE_TYPE(decorationPose)
    Q_PROPERTY(double opacity MEMBER opacity)
    Q_PROPERTY(double xScale MEMBER xScale)
    Q_PROPERTY(double yScale MEMBER yScale)
public:
    double opacity = 0;
    double xScale = 1;
    double yScale = 1;
    bool operator==(const DecorationPose&) const = default;
};

// The animated corner of a playlist card: two columns by three rows of cells that fade and
// flip at random, never fewer than three meant to be visible. Each cell runs its own cycle
// once `running` is set (the card leaves it off when the system asks for reduced motion);
// every timer stops with the object. The fades and flips between states move on the shared
// calm clock rather than at the display's rate: a shelf of cards would otherwise keep the
// window drawing sixty frames a second for a slow ornament.
class CornerDecoration : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<zefo::DecorationCell> cells READ cells NOTIFY cellsChanged)
    Q_PROPERTY(QList<zefo::DecorationPose> poses READ poses NOTIFY posesChanged)
    Q_PROPERTY(bool running READ running WRITE setRunning NOTIFY runningChanged)
public:
    static constexpr int kCells = 6;
    static constexpr int kMinimumVisible = 3;
    static constexpr int kFadeMs = 1800;
    static constexpr int kFlipMs = 2400;
    using Random = std::function<double()>; // uniform in [0, 1)

    explicit CornerDecoration(QObject* parent = nullptr);
    explicit CornerDecoration(Random random, QObject* parent = nullptr);

    QList<DecorationCell> cells() const { return {cells_.begin(), cells_.end()}; }
    QList<DecorationPose> poses() const { return {poses_.begin(), poses_.end()}; }
    bool running() const { return running_; }
    void setRunning(bool running);

    // While fewer than three cells should be visible, the next hidden ones in order turn
    // visible, fading in.
    static void keepThreeVisible(std::array<DecorationCell, kCells>& cells);

    // The three steps of a cell's cycle, each 1.8 s after the one before.
    void beginCycle(int cell);
    void settleCell(int cell);
    void endFadeIn(int cell);

Q_SIGNALS:
    void cellsChanged();
    void posesChanged();
    void runningChanged();

private:
    enum class Step { Begin, Settle, EndFadeIn };
    void reflip(DecorationCell& cell);
    bool chance() { return random_() < 0.5; }
    void advance(int cell);
    void publish(const std::array<DecorationCell, kCells>& before);
    void aimPoses(qint64 now);
    void movePoses(qint64 now);
    // Every motion jumps to where it was going.
    void settlePoses(qint64 now);

    struct CellMotion {
        Tween opacity, xScale, yScale;
    };

    Random random_;
    std::array<DecorationCell, kCells> cells_;
    std::array<CellMotion, kCells> motions_;
    std::array<DecorationPose, kCells> poses_;
    std::array<QTimer, kCells> timers_;
    std::array<Step, kCells> next_{};
    bool running_ = false;
};

} // namespace zefo
