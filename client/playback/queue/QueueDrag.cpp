/*
 * Runs a row drag as a small state machine. Pointer calls and the long-press timer lead from a
 * press into a drag; each pointer move, content scroll or auto-scroll frame then recomputes the
 * target row from the view's measurements. Landing fixes the target and starts the settle timer,
 * whose end returns to idle and announces the drop. The row model is only read here: the
 * reordering itself is left to whoever receives `dropped`.
 */
#include "QueueDrag.h"

#include "QueueDragRules.h"
#include "QueueRowsModel.h"

#include <QAbstractAnimation>
#include <QCoreApplication>
#include <QKeyEvent>
#include <algorithm>

namespace zefo {

// Ticks with the animation clock (the window's frames in Qt Quick) while a drag runs.
class QueueDrag::Ticker : public QAbstractAnimation {
public:
    explicit Ticker(QueueDrag* owner)
        : QAbstractAnimation(owner)
        , owner_(owner) {}
    // A duration of -1 is undefined, so the animation runs until it is stopped.
    int duration() const override { return -1; }

protected:
    void updateCurrentTime(int) override { owner_->scrollFrame(); }

private:
    QueueDrag* owner_;
};

QueueDrag::QueueDrag(QObject* parent)
    : QObject(parent)
    , ticker_(new Ticker(this)) {
    longPress_.setSingleShot(true);
    longPress_.setInterval(queue::kLongPressMs);
    connect(&longPress_, &QTimer::timeout, this, [this] {
        // The timer may still be running after changed rows ended the press, so the phase is
        // checked again.
        if (pending())
            begin();
    });
    settle_.setSingleShot(true);
    settle_.setInterval(queue::kSettleMs);
    connect(&settle_, &QTimer::timeout, this, &QueueDrag::finish);
}

QueueDrag::~QueueDrag() {
    holdEscape(false);
}

void QueueDrag::setRows(QueueRowsModel* rows) {
    if (rows_ == rows)
        return;
    // Row indices belong to the old model, so a running drag cannot carry over.
    abort();
    if (rows_)
        disconnect(rows_, nullptr, this, nullptr);
    rows_ = rows;
    if (rows_) {
        // A drag over rows that changed under it goes back; rows added after it keep it.
        const auto changed = [this] {
            if (pending())
                setPhase(Phase::Idle);
            else if (dragging())
                land(false);
        };
        connect(rows_, &QAbstractItemModel::rowsRemoved, this, changed);
        connect(rows_, &QAbstractItemModel::rowsMoved, this, changed);
        connect(rows_, &QAbstractItemModel::modelReset, this, changed);
        connect(rows_, &QAbstractItemModel::rowsInserted, this,
                [this, changed](const QModelIndex&, int first, int) {
                    // With start 2 and target 5, an insertion at 6 leaves the drag alone, while
                    // one at 5 would renumber the target and sends the row back.
                    if (first <= std::max(start_, target_))
                        changed();
                });
    }
    Q_EMIT rowsChanged();
}

void QueueDrag::setContentY(double y) {
    if (contentY_ == y)
        return;
    contentY_ = y;
    Q_EMIT contentYChanged();
    // Scrolling moves the rows under a still pointer, so the target is recomputed; a settling
    // ghost instead follows its slot.
    if (dragging())
        retarget();
    else if (settling())
        setGhost({rowLeft_, rowTop(target_) - contentY_});
}

bool QueueDrag::press(int row, double x, double y, bool primary) {
    if (active())
        return false;
    dragHappened_ = false;
    longPress_.stop();
    if (!primary || !rows_ || !rows_->movable(row)) {
        setPhase(Phase::Idle);
        return false;
    }
    start_ = row;
    target_ = row;
    press_ = pointer_ = {x, y};
    held_.start();
    longPress_.start();
    setPhase(Phase::Pending);
    return true;
}

void QueueDrag::move(double x, double y) {
    pointer_ = {x, y};
    if (pending()) {
        if (queue::dragStarts(int(held_.elapsed()), press_, pointer_))
            begin();
        return;
    }
    if (!dragging())
        return;
    setGhost(pointer_ - offset_);
    retarget();
}

void QueueDrag::release(double x, double y) {
    if (pending()) {
        longPress_.stop();
        setPhase(Phase::Idle);
        return;
    }
    if (!dragging())
        return;
    pointer_ = {x, y};
    // Updates `outside_` for the release point before it decides whether the drop counts.
    retarget();
    land(!outside_);
}

void QueueDrag::cancel() {
    if (pending()) {
        longPress_.stop();
        setPhase(Phase::Idle);
    } else if (dragging()) {
        land(false);
    }
}

void QueueDrag::abort() {
    longPress_.stop();
    settle_.stop();
    ticker_->stop();
    holdEscape(false);
    committing_ = false;
    setPhase(Phase::Idle);
}

double QueueDrag::shift(int index) const {
    if (!active())
        return 0;
    return queue::roomShift(index, start_, target_, step());
}

double QueueDrag::tilt(double pixelsPerSecond) const {
    return queue::tiltForSpeed(pixelsPerSecond);
}

void QueueDrag::begin() {
    longPress_.stop();
    // Remembered so that the drop can tell whether this row still stands for the same queue entry.
    startPosition_ = rows_ ? rows_->position(start_) : -1;
    // The row's top in the viewport, where the ghost starts.
    const QPointF rowOrigin{rowLeft_, rowTop(start_) - contentY_};
    // With the row's origin at (10, 200) and the pointer at (30, 215), the offset is (20, 15); a
    // move to (30, 255) then puts the ghost at (10, 240).
    offset_ = pointer_ - rowOrigin;
    dragHappened_ = true;
    outside_ = false;
    target_ = start_;
    setGhost(rowOrigin);
    holdEscape(true);
    setPhase(Phase::Dragging);
    ticker_->start();
    // Has to follow the phase change, because it does nothing outside the dragging phase.
    retarget();
}

void QueueDrag::land(bool commit) {
    ticker_->stop();
    holdEscape(false);
    committing_ = commit;
    // A drag that goes back targets its own row, so the other rows close up and the ghost below
    // heads home.
    if (!commit && target_ != start_) {
        target_ = start_;
        Q_EMIT targetChanged();
    }
    setPhase(Phase::Settling);
    setGhost({rowLeft_, rowTop(target_) - contentY_});
    settle_.start();
}

void QueueDrag::finish() {
    // Copied first, because going idle resets both to -1.
    const int from = start_;
    const int to = target_;
    // Row changes during settling do not cancel the landing, so this position check drops the move
    // if the row now stands for another entry.
    const bool move = committing_ && to != from && rows_ && rows_->position(from) == startPosition_;
    committing_ = false;
    // The rows lose their room before the order changes, so that the rows the model puts in
    // their place appear unshifted.
    setPhase(Phase::Idle);
    if (move)
        Q_EMIT dropped(from, to);
}

void QueueDrag::retarget() {
    if (!dragging() || !rows_)
        return;
    const QRectF viewport(0, 0, viewportWidth_, viewportHeight_);
    const bool outside = queue::pointerOutside(pointer_, viewport);
    // Outside the viewport the target falls back to the start row, so no room is kept elsewhere.
    int target = start_;
    if (!outside) {
        const int count = rows_->count();
        QList<double> tops(count);
        QList<bool> movable(count);
        for (int i = 0; i < count; ++i) {
            tops[i] = rowTop(i);
            movable[i] = rows_->movable(i);
        }
        // The ghost's centre in content coordinates, where the row tops are.
        const double centre = pointer_.y() + contentY_ - offset_.y() + rowHeight_ / 2;
        target = queue::nearestMovableRow(tops, movable, rowHeight_, centre, start_);
    }
    if (outside == outside_ && target == target_)
        return;
    outside_ = outside;
    target_ = target;
    Q_EMIT targetChanged();
}

void QueueDrag::scrollFrame() {
    if (!dragging())
        return;
    const double step =
        queue::autoScrollStep(pointer_, QRectF(0, 0, viewportWidth_, viewportHeight_));
    if (step == 0)
        return;
    // Content shorter than the viewport would give a negative upper bound; the inner maximum keeps
    // it at 0, as clamping needs ordered bounds.
    const double top =
        std::clamp(contentY_ + step, 0.0, std::max(0.0, contentHeight_ - viewportHeight_));
    if (top == contentY_)
        return;
    Q_EMIT scrollRequested(top);
    // A view that does not follow the request still gets its target recomputed.
    retarget();
}

void QueueDrag::setPhase(Phase phase) {
    if (phase == Phase::Idle) {
        start_ = -1;
        target_ = -1;
        outside_ = false;
    }
    // Idle is announced even when repeated: the indices were just reset, and a refused press
    // relies on this signal to publish the cleared `dragHappened_`.
    if (phase_ == phase && phase != Phase::Idle)
        return;
    phase_ = phase;
    Q_EMIT stateChanged();
    Q_EMIT targetChanged();
}

void QueueDrag::setGhost(QPointF ghost) {
    if (ghost_ == ghost)
        return;
    ghost_ = ghost;
    Q_EMIT ghostChanged();
}

void QueueDrag::holdEscape(bool hold) {
    // The flag keeps installing and removing paired, and the instance check covers destruction
    // after the application object is gone.
    if (hold == escapeHeld_ || !QCoreApplication::instance())
        return;
    escapeHeld_ = hold;
    // On the application: it sees a key before any window, item or shortcut does.
    if (hold)
        QCoreApplication::instance()->installEventFilter(this);
    else
        QCoreApplication::instance()->removeEventFilter(this);
}

bool QueueDrag::eventFilter(QObject* watched, QEvent* event) {
    if (!dragging() || (event->type() != QEvent::ShortcutOverride &&
                        event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Escape)
        return QObject::eventFilter(watched, event);
    // Claimed as an override so that no shortcut fires, then taken: nobody else sees it.
    key->accept();
    // Only the press sends the row back; the override that comes before it is just consumed.
    if (event->type() == QEvent::KeyPress)
        land(false);
    return true;
}

} // namespace zefo
