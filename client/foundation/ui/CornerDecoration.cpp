/*
 * Runs six independent cell cycles and turns their changes of state into gradual motion. A cell's
 * timer calls advance, which performs one of three steps; the step edits cells_ and hands the
 * earlier copy to publish. If anything changed, publish aims the tweens and subscribes to the
 * shared clock, whose ticks recompute poses_ until every tween has finished.
 */
#include "CornerDecoration.h"

#include <QRandomGenerator>
#include <algorithm>

namespace zefo {

CornerDecoration::CornerDecoration(QObject* parent)
    : CornerDecoration([] { return QRandomGenerator::global()->generateDouble(); }, parent) {}

CornerDecoration::CornerDecoration(Random random, QObject* parent)
    : QObject(parent)
    , random_(std::move(random)) {
    for (DecorationCell& cell : cells_) {
        reflip(cell);
        cell.shouldBeVisible = chance();
    }
    keepThreeVisible(cells_);
    // The first state is drawn as it is, without moving into it.
    aimPoses(0);
    settlePoses(0);
    for (int i = 0; i < kCells; ++i) {
        timers_[i].setSingleShot(true);
        connect(&timers_[i], &QTimer::timeout, this, [this, i] { advance(i); });
    }
}

void CornerDecoration::setRunning(bool running) {
    if (running == running_)
        return;
    running_ = running;
    for (int i = 0; i < kCells; ++i) {
        if (running) {
            // A restart begins with the first step, whichever step was due when the cell stopped.
            // The random delay of under a second spreads the cells out.
            next_[i] = Step::Begin;
            timers_[i].start(int(random_() * 1000));
        } else {
            timers_[i].stop();
        }
    }
    if (!running) {
        // Stopped cells stand where they were going.
        CalmClock::instance().unsubscribe(this);
        settlePoses(CalmClock::instance().now());
    }
    Q_EMIT runningChanged();
}

void CornerDecoration::keepThreeVisible(std::array<DecorationCell, kCells>& cells) {
    const auto visible = [&cells] {
        return std::count_if(cells.begin(), cells.end(),
                             [](const DecorationCell& cell) { return cell.shouldBeVisible; });
    };
    for (DecorationCell& cell : cells) {
        // The count is taken afresh for each cell. With only cell 4 visible, cells 0 and 1 are
        // raised and the loop ends at cell 2.
        if (visible() >= kMinimumVisible)
            return;
        if (!cell.shouldBeVisible) {
            cell.shouldBeVisible = true;
            cell.fadingIn = true;
        }
    }
}

void CornerDecoration::reflip(DecorationCell& cell) {
    cell.flipHorizontally = chance();
    cell.flipVertically = chance();
}

void CornerDecoration::beginCycle(int index) {
    const auto before = cells_;
    DecorationCell& cell = cells_[index];
    // A visible cell still counts towards the three while it fades out, because only fadingOut
    // changes; settleCell then decides whether it stays.
    if (cell.shouldBeVisible) {
        cell.fadingOut = true;
    } else {
        reflip(cell);
        cell.shouldBeVisible = true;
        cell.fadingIn = true;
        keepThreeVisible(cells_);
    }
    publish(before);
}

void CornerDecoration::settleCell(int index) {
    const auto before = cells_;
    DecorationCell& cell = cells_[index];
    reflip(cell);
    cell.fadingOut = false;
    cell.shouldBeVisible = chance();
    // While fadingIn is set, opaque() is false and the opacity aims at 0. The rise to 1 starts
    // when endFadeIn clears the flag.
    cell.fadingIn = cell.shouldBeVisible;
    keepThreeVisible(cells_);
    publish(before);
}

void CornerDecoration::endFadeIn(int index) {
    const auto before = cells_;
    cells_[index].fadingIn = false;
    publish(before);
}

void CornerDecoration::advance(int index) {
    switch (next_[index]) {
    case Step::Begin:
        beginCycle(index);
        next_[index] = Step::Settle;
        timers_[index].start(kFadeMs);
        break;
    case Step::Settle:
        settleCell(index);
        next_[index] = Step::EndFadeIn;
        timers_[index].start(kFadeMs);
        break;
    case Step::EndFadeIn:
        endFadeIn(index);
        next_[index] = Step::Begin;
        // The pause lasts from 8100 ms to just under 11600 ms; a random value of 0.5 gives 4500 +
        // 1750 + 3600 = 9850 ms.
        timers_[index].start(4500 + int(random_() * 3500) + 3600);
        break;
    }
}

void CornerDecoration::publish(const std::array<DecorationCell, kCells>& before) {
    if (before == cells_)
        return;
    Q_EMIT cellsChanged();
    CalmClock& clock = CalmClock::instance();
    aimPoses(clock.now());
    // Does nothing if a motion is still under way, as the earlier subscription already drives
    // movePoses.
    clock.subscribe(this, [this](qint64 now) { movePoses(now); });
}

void CornerDecoration::aimPoses(qint64 now) {
    for (int i = 0; i < kCells; ++i) {
        const DecorationCell& cell = cells_[i];
        CellMotion& motion = motions_[i];
        // All cells are aimed after any change, but retarget leaves a motion with an unchanged
        // goal alone, so the other cells do not start over.
        motion.opacity.retarget(cell.opaque() ? 1 : 0, now, kFadeMs);
        motion.xScale.retarget(cell.flipHorizontally ? -1 : 1, now, kFlipMs);
        motion.yScale.retarget(cell.flipVertically ? -1 : 1, now, kFlipMs);
    }
}

void CornerDecoration::settlePoses(qint64 now) {
    for (CellMotion& motion : motions_) {
        motion.opacity.settle();
        motion.xScale.settle();
        motion.yScale.settle();
    }
    // The durations are now 0, so this call writes the goals themselves and finds nothing left to
    // move.
    movePoses(now);
}

void CornerDecoration::movePoses(qint64 now) {
    bool moving = false;
    std::array<DecorationPose, kCells> poses;
    for (int i = 0; i < kCells; ++i) {
        const CellMotion& motion = motions_[i];
        poses[i] = {motion.opacity.at(now), motion.xScale.at(now), motion.yScale.at(now)};
        moving = moving || !motion.opacity.finished(now) || !motion.xScale.finished(now) ||
                 !motion.yScale.finished(now);
    }
    // The last tick goes on to store the final poses. Leaving in mid-tick is possible because
    // tick() walks a copy, which also keeps the running callback alive.
    if (!moving)
        CalmClock::instance().unsubscribe(this);
    if (poses == poses_)
        return;
    poses_ = poses;
    Q_EMIT posesChanged();
}

} // namespace zefo
