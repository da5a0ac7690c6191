#pragma once

#include "QueueRowsModel.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace zefo {

// The drag that reorders the queue panel's upcoming rows. The view measures its list and
// forwards the pointer (in the coordinates of the list's viewport); this decides when a press
// becomes a drag, where the row would land, how the other rows make room, how fast the list
// scrolls at its edges and what the drop does. While a drag runs it catches Escape before
// anything else in the application sees it.
//
//   pending ── 160 ms held or moved > 5 px ──▶ dragging ── release / cancel / Escape ──▶
//   settling (200 ms) ──▶ idle, and `dropped(start, target)` when committed elsewhere.
class QueueDrag : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(zefo::QueueRowsModel* rows READ rows WRITE setRows NOTIFY rowsChanged)
    // The list as measured by the view: the first row's top in the content, the rows'
    // height and the step between rows' tops, the rows' left edge in the viewport.
    Q_PROPERTY(double listTop MEMBER listTop_ NOTIFY geometryChanged)
    Q_PROPERTY(double rowHeight MEMBER rowHeight_ NOTIFY geometryChanged)
    Q_PROPERTY(double rowStep MEMBER rowStep_ NOTIFY geometryChanged)
    Q_PROPERTY(double rowLeft MEMBER rowLeft_ NOTIFY geometryChanged)
    Q_PROPERTY(double viewportWidth MEMBER viewportWidth_ NOTIFY geometryChanged)
    Q_PROPERTY(double viewportHeight MEMBER viewportHeight_ NOTIFY geometryChanged)
    Q_PROPERTY(double contentHeight MEMBER contentHeight_ NOTIFY geometryChanged)
    Q_PROPERTY(double contentY READ contentY WRITE setContentY NOTIFY contentYChanged)

    Q_PROPERTY(bool pending READ pending NOTIFY stateChanged)
    Q_PROPERTY(bool dragging READ dragging NOTIFY stateChanged)
    Q_PROPERTY(bool settling READ settling NOTIFY stateChanged)
    // Dragging or settling: the rows keep their room and the ghost is shown.
    Q_PROPERTY(bool active READ active NOTIFY stateChanged)
    // Set when a drag starts, cleared by the next press: the click after a drag is swallowed.
    Q_PROPERTY(bool dragHappened READ dragHappened NOTIFY stateChanged)
    Q_PROPERTY(bool outside READ outside NOTIFY targetChanged)
    Q_PROPERTY(int startIndex READ startIndex NOTIFY stateChanged)
    Q_PROPERTY(int targetIndex READ targetIndex NOTIFY targetChanged)
    // Where the ghost heads, in viewport coordinates: under the pointer while dragging, the
    // landing slot while settling.
    Q_PROPERTY(double ghostX READ ghostX NOTIFY ghostChanged)
    Q_PROPERTY(double ghostY READ ghostY NOTIFY ghostChanged)

public:
    explicit QueueDrag(QObject* parent = nullptr);
    ~QueueDrag() override;

    QueueRowsModel* rows() const { return rows_; }
    void setRows(QueueRowsModel* rows);
    double contentY() const { return contentY_; }
    void setContentY(double y);

    bool pending() const { return phase_ == Phase::Pending; }
    bool dragging() const { return phase_ == Phase::Dragging; }
    bool settling() const { return phase_ == Phase::Settling; }
    bool active() const { return dragging() || settling(); }
    bool dragHappened() const { return dragHappened_; }
    bool outside() const { return outside_; }
    int startIndex() const { return start_; }
    int targetIndex() const { return target_; }
    double ghostX() const { return ghost_.x(); }
    double ghostY() const { return ghost_.y(); }

    // A press on `row` at (x, y). Only the primary mouse button or a pen (`primary`) on a
    // movable row makes a pending press; touch never drags. Ignored while a drag runs.
    // Says whether the press is now pending.
    Q_INVOKABLE bool press(int row, double x, double y, bool primary);
    Q_INVOKABLE void move(double x, double y);
    // The pressing pointer went up: a pending press ends as a click, a drag lands.
    Q_INVOKABLE void release(double x, double y);
    // The pointer was taken away (or the view lost it): a pending press is dropped, a drag
    // goes back.
    Q_INVOKABLE void cancel();
    // The view goes away: everything stops at once, nothing is moved.
    Q_INVOKABLE void abort();
    // How far row `index` is shifted to make room, in px.
    Q_INVOKABLE double shift(int index) const;
    // The ghost's lean in degrees for its horizontal speed in px/s.
    Q_INVOKABLE double tilt(double pixelsPerSecond) const;

    // One auto-scroll frame (the animation clock calls this while dragging).
    void scrollFrame();

Q_SIGNALS:
    void rowsChanged();
    void geometryChanged();
    void contentYChanged();
    void stateChanged();
    void targetChanged();
    void ghostChanged();
    // The list should scroll to `top` (an auto-scroll step).
    void scrollRequested(double top);
    // A committed drop that changes the order: row `startRow` goes to row `targetRow`.
    void dropped(int startRow, int targetRow);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Phase { Idle, Pending, Dragging, Settling };
    class Ticker;

    void begin();
    void land(bool commit);
    void finish();
    void retarget();
    void setPhase(Phase phase);
    void setGhost(QPointF ghost);
    void holdEscape(bool hold);
    double rowTop(int row) const { return listTop_ + row * rowStep_; } // in the content
    double step() const { return rowStep_ > 0 ? rowStep_ : rowHeight_; }

    QPointer<QueueRowsModel> rows_;
    double listTop_ = 0;
    double rowHeight_ = 0;
    double rowStep_ = 0;
    double rowLeft_ = 0;
    double viewportWidth_ = 0;
    double viewportHeight_ = 0;
    double contentHeight_ = 0;
    double contentY_ = 0;

    Phase phase_ = Phase::Idle;
    bool dragHappened_ = false;
    bool outside_ = false;
    bool committing_ = false;
    bool escapeHeld_ = false;
    int start_ = -1;
    int target_ = -1;
    int startPosition_ = -1; // the dragged row's order position, to check it at the drop
    QPointF press_;
    QPointF pointer_;
    QPointF offset_; // the pointer inside the row when the drag started
    QPointF ghost_;
    QElapsedTimer held_;
    QTimer longPress_;
    QTimer settle_;
    Ticker* ticker_;
};

} // namespace zefo
