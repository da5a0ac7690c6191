/*
 * Keeps three layers of connections: to the container for a change of window, to that window for a
 * change of focus, and to the children for changes of place. The last layer is switched on and off
 * by followFocus as the focus comes near or leaves. Coming near restacks at once, while later
 * movements go through schedule and are gathered into one restack from the event loop.
 */
#include "PositionTabOrder.h"

#include <QQuickWindow>
#include <algorithm>

namespace zefo {

void PositionTabOrder::setContainer(QQuickItem* container) {
    if (container_ == container)
        return;
    container_ = container;
    // The stored handle still names the old container's connection, although container_ already
    // points to the new one.
    QObject::disconnect(windowWatch_);
    if (container_)
        windowWatch_ =
            connect(container_, &QQuickItem::windowChanged, this, &PositionTabOrder::rewatchWindow);
    rewatchWindow();
    Q_EMIT containerChanged();
}

void PositionTabOrder::rewatchWindow() {
    QObject::disconnect(focusWatch_);
    if (QQuickWindow* window = container_ ? container_->window() : nullptr)
        focusWatch_ = connect(window, &QQuickWindow::activeFocusItemChanged, this,
                              &PositionTabOrder::followFocus);
    followFocus();
}

// The next Tab (or Shift+Tab) can land in the container.
bool PositionTabOrder::focusNear() const {
    QQuickWindow* window = container_ ? container_->window() : nullptr;
    QQuickItem* focus = window ? window->activeFocusItem() : nullptr;
    if (!focus)
        return false;
    // The neighbours in both directions count as well, so the order is ready before Tab or
    // Shift+Tab enters the container.
    for (QQuickItem* item :
         {focus, focus->nextItemInFocusChain(true), focus->nextItemInFocusChain(false)}) {
        if (item && container_->isAncestorOf(item))
            return true;
    }
    return false;
}

void PositionTabOrder::followFocus() {
    const bool near = focusNear();
    if (near == following_)
        return;
    following_ = near;
    if (following_) {
        rewatch();
        restack(); // before the key press that may follow
    } else {
        unwatch();
    }
}

void PositionTabOrder::unwatch() {
    for (const QMetaObject::Connection& connection : watches_)
        QObject::disconnect(connection);
    watches_.clear();
}

void PositionTabOrder::rewatch() {
    unwatch();
    if (!container_)
        return;
    // An added or removed child rebuilds all the watches, so newcomers are followed too and a
    // restack is scheduled.
    watches_.push_back(
        connect(container_, &QQuickItem::childrenChanged, this, &PositionTabOrder::rewatch));
    for (QQuickItem* child : container_->childItems()) {
        watches_.push_back(
            connect(child, &QQuickItem::yChanged, this, &PositionTabOrder::schedule));
        watches_.push_back(
            connect(child, &QQuickItem::xChanged, this, &PositionTabOrder::schedule));
    }
    schedule();
}

// A layout moves many children at once: one restack after it.
void PositionTabOrder::schedule() {
    // The flag stays set until the queued call runs, so a hundred position changes in one layout
    // pass lead to a single restack.
    if (scheduled_)
        return;
    scheduled_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            scheduled_ = false;
            restack();
        },
        Qt::QueuedConnection);
}

void PositionTabOrder::restack() {
    if (!container_)
        return;
    const QList<QQuickItem*> stacked = container_->childItems();
    QList<QQuickItem*> placed = stacked;
    // The sort is stable, so children at the same place keep their present order and are not moved
    // for nothing.
    std::stable_sort(placed.begin(), placed.end(), [](const QQuickItem* a, const QQuickItem* b) {
        return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
    });
    if (placed == stacked)
        return;
    // Only the children out of place move (a reused row, typically one): every move makes the
    // scene re-sort the container's nodes.
    QList<QQuickItem*> now = stacked;
    // Each child should directly follow its predecessor by place. With D, A, B, C stacked and A,
    // B, C, D wanted, B and C already do, and only D moves, after C.
    for (qsizetype i = 1; i < placed.size(); ++i) {
        if (now.indexOf(placed[i]) == now.indexOf(placed[i - 1]) + 1)
            continue;
        placed[i]->stackAfter(placed[i - 1]);
        // The move shifted the other indexes, so the list is read again before the next
        // comparison.
        now = container_->childItems();
    }
}

} // namespace zefo
