/*
 * Filters the events of the window that holds the item and turns Escape, activation keys and
 * pointer presses into signals. A new item, a change of the active flag and a move of the item to
 * another window all lead to rewatch, which keeps the filter on the right window, or on none while
 * inactive. The filter tries Escape first, then activation keys, then presses, which covers sorts
 * into inside and outside.
 */
#include "OutsidePress.h"

#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QQuickWindow>
#include <QTouchEvent>

namespace zefo {

namespace {

bool isActivationKey(const QKeyEvent* event) {
    const int key = event->key();
    // Auto-repeat is left out, so a key held down counts as one activation.
    return !event->isAutoRepeat() &&
           (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space);
}

// Climbs from the window's focused item through its parents until it meets the item; without a
// window or a focus the answer is no.
bool hasFocusInside(const QQuickItem* item) {
    for (const QQuickItem* focused = item->window() ? item->window()->activeFocusItem() : nullptr;
         focused; focused = focused->parentItem()) {
        if (focused == item)
            return true;
    }
    return false;
}

} // namespace

OutsidePress::~OutsidePress() {
    if (watched_)
        watched_->removeEventFilter(this);
}

void OutsidePress::setItem(QQuickItem* item) {
    if (item_ == item)
        return;
    if (item_)
        disconnect(item_, nullptr, this, nullptr);
    item_ = item;
    if (item_)
        connect(item_, &QQuickItem::windowChanged, this, &OutsidePress::rewatch);
    rewatch();
    emit itemChanged();
}

void OutsidePress::setActive(bool active) {
    if (active_ == active)
        return;
    active_ = active;
    rewatch();
    emit activeChanged();
}

void OutsidePress::rewatch() {
    QObject* target = active_ && item_ ? item_->window() : nullptr;
    if (watched_ == target)
        return;
    if (watched_)
        watched_->removeEventFilter(this);
    watched_ = target;
    if (watched_)
        watched_->installEventFilter(this);
}

// Children are tested even when the point misses their parent, so one drawn beyond the parent's
// bounds still counts as inside. A hidden item rules out its whole subtree.
bool OutsidePress::covers(const QQuickItem* item, const QPointF& scenePos) {
    if (!item || !item->isVisible())
        return false;
    if (item->contains(item->mapFromScene(scenePos)))
        return true;
    const auto children = item->childItems();
    return std::any_of(children.begin(), children.end(),
                       [&](const QQuickItem* child) { return covers(child, scenePos); });
}

bool OutsidePress::eventFilter(QObject* watched, QEvent* event) {
    if (watched != watched_ || !active_ || !item_)
        return false;
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Whoever listens closes the open thing, and the key goes no further: a screen behind
        // it must not also step back. Without a listener the key goes on as usual.
        const bool taken = isSignalConnected(QMetaMethod::fromSignal(&OutsidePress::escapePressed));
        // Whether anyone listens was asked before this emit, because a handler may disconnect
        // while it runs.
        emit escapePressed();
        return taken;
    }
    if (event->type() == QEvent::KeyPress && isActivationKey(static_cast<QKeyEvent*>(event)) &&
        hasFocusInside(item_)) {
        emit pressedInside();
        return false;
    }
    QPointF pos;
    // For touch, only the first point of a new touch is looked at; moves, releases and other
    // events leave here unreported.
    if (event->type() == QEvent::MouseButtonPress)
        pos = static_cast<QMouseEvent*>(event)->scenePosition();
    else if (event->type() == QEvent::TouchBegin &&
             !static_cast<QTouchEvent*>(event)->points().isEmpty())
        pos = static_cast<QTouchEvent*>(event)->points().first().scenePosition();
    else
        return false;
    if (covers(item_, pos))
        emit pressedInside();
    else
        emit pressedOutside();
    return false;
}

} // namespace zefo
