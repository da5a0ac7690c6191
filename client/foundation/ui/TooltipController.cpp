/*
 * Decides when a tooltip shows and for which item by filtering the window's events and following
 * its focus item. A mouse move makes an item pending_ and starts the delay, whose timeout calls
 * showFor(); focus that moves after a key press calls showFor() at once. Presses, wheel, resize
 * and leaving end both the wait and the shown tip. showFor() copies text, keys and target
 * rectangle, and place() turns that rectangle and the tip size into a position.
 */
#include "TooltipController.h"

#include "Tooltip.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QtQml/qqml.h>
#include <algorithm>

namespace zefo {

namespace {

TooltipAttached* tooltipOf(const QQuickItem* item) {
    // Passing false gives null for an item without an attached Tooltip instead of creating one for
    // each item searched.
    return qobject_cast<TooltipAttached*>(
        qmlAttachedPropertiesObject<Tooltip>(const_cast<QQuickItem*>(item), false));
}

bool hasTooltip(const QQuickItem* item) {
    const TooltipAttached* tip = tooltipOf(item);
    return tip && !tip->text().isEmpty();
}

// The deepest visible item under the point, in paint order (later and higher z on top). Web
// hit-testing looks at each element's own box, so children outside their parent count too.
QQuickItem* deepestAt(QQuickItem* item, const QPointF& scenePos, const QQuickItem* ignored) {
    if (!item->isVisible() || item == ignored || item->opacity() <= 0)
        return nullptr;
    QList<QQuickItem*> children = item->childItems();
    // The sort is stable so that siblings of equal z keep their child order; the backward walk
    // then tries the topmost first.
    std::stable_sort(children.begin(), children.end(),
                     [](QQuickItem* a, QQuickItem* b) { return a->z() < b->z(); });
    for (auto it = children.crbegin(); it != children.crend(); ++it)
        if (QQuickItem* hit = deepestAt(*it, scenePos, ignored))
            return hit;
    return item->contains(item->mapFromScene(scenePos)) ? item : nullptr;
}

} // namespace

TooltipController::TooltipController(QObject* parent)
    : QObject(parent) {
    timer_.setSingleShot(true);
    timer_.setInterval(450);
    connect(&timer_, &QTimer::timeout, this, [this] {
        // An item destroyed during the wait reads as null here. usable() also rejects one that was
        // hidden, moved to another window or left without text in the meantime.
        if (usable(pending_))
            showFor(pending_);
        pending_.clear();
    });
}

TooltipController::~TooltipController() {
    if (window_)
        window_->removeEventFilter(this);
}

void TooltipController::setWindow(QQuickWindow* window) {
    if (window_ == window)
        return;
    if (window_) {
        window_->removeEventFilter(this);
        // Otherwise the old window's focus changes would still call focusChanged().
        disconnect(focusConnection_);
    }
    window_ = window;
    if (window_) {
        window_->installEventFilter(this);
        focusConnection_ = connect(window_, &QQuickWindow::activeFocusItemChanged, this,
                                   &TooltipController::focusChanged);
    }
    emit windowChanged();
}

void TooltipController::setDelay(int ms) {
    if (timer_.interval() == ms)
        return;
    timer_.setInterval(ms);
    emit delayChanged();
}

void TooltipController::setTipSize(const QSizeF& size) {
    if (tipSize_ == size)
        return;
    tipSize_ = size;
    place();
}

bool TooltipController::usable(QQuickItem* item) const {
    return item && window_ && item->window() == window_ && item->isVisible() && hasTooltip(item);
}

QQuickItem* TooltipController::tooltipTargetAt(const QPointF& scenePos) const {
    if (!window_)
        return nullptr;
    for (QQuickItem* item = deepestAt(window_->contentItem(), scenePos, ignoredItem_); item;
         item = item->parentItem())
        if (hasTooltip(item))
            return item;
    return nullptr;
}

bool TooltipController::eventFilter(QObject* watched, QEvent* event) {
    // Asked before window_ is read as a QQuickWindow: a window being destroyed still sends
    // events (it hides) from its QWindow part, when it is a QQuickWindow no longer.
    if (!qobject_cast<QQuickWindow*>(watched) || watched != window_)
        return false;
    switch (event->type()) {
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Touch arrives as synthesised mouse events; touch never shows tooltips.
        if (mouse->source() == Qt::MouseEventNotSynthesized && mouse->buttons() == Qt::NoButton)
            hoverAt(mouse->scenePosition());
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        lastInputKeyboard_ = false;
        // Cleared together with the timer, because hoverAt() takes an equal pending_ as a wait
        // already running and would not start the timer again.
        pending_.clear();
        timer_.stop();
        hide();
        break;
    case QEvent::KeyPress:
        // The filter runs before the window handles the key, so a focus change that the key causes
        // is seen as keyboard-driven in focusChanged().
        lastInputKeyboard_ = true;
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            hide();
        break;
    case QEvent::Wheel:
    case QEvent::Resize:
    case QEvent::Leave:
        pending_.clear();
        timer_.stop();
        hide();
        break;
    default:
        break;
    }
    return false;
}

void TooltipController::hoverAt(const QPointF& scenePos) {
    QQuickItem* target = tooltipTargetAt(scenePos);
    if (!target) {
        pending_.clear();
        timer_.stop();
        hide();
        return;
    }
    // Moving about within one target neither restarts the wait nor hides its tip, so the delay
    // counts from entering the item.
    if (target == pending_ || (shown_ && target == shownTarget_))
        return;
    hide();
    pending_ = target;
    timer_.start();
}

void TooltipController::focusChanged() {
    QQuickItem* focused = window_ ? window_->activeFocusItem() : nullptr;
    // A tip shown by hovering stays when focus moves; only one shown by focus follows it.
    if (shown_ && byKeyboard_ && focused != shownTarget_)
        hide();
    if (focused && lastInputKeyboard_ && hasTooltip(focused)) {
        pending_.clear();
        timer_.stop();
        showFor(focused);
        // Must come after showFor(), which resets the flag to false.
        byKeyboard_ = true;
    }
}

// Requires a target with an attached Tooltip: the timeout handler makes sure through usable(),
// focusChanged() through hasTooltip().
void TooltipController::showFor(QQuickItem* target) {
    const TooltipAttached* tip = tooltipOf(target);
    shownTarget_ = target;
    byKeyboard_ = false;
    text_ = tip->text();
    keys_ = shortcutKeys(tip->shortcut());
    // Taken once, in scene coordinates; a target that moves later does not update it.
    targetRect_ = target->mapRectToScene(target->boundingRect());
    emit contentChanged();
    // Content and position are announced before shownChanged, so the tip does not appear with the
    // previous target's data.
    place();
    if (!shown_) {
        shown_ = true;
        emit shownChanged();
    }
}

void TooltipController::hide() {
    byKeyboard_ = false;
    // The target and content keep their last values after hiding, which is why hoverAt() tests
    // shown_ along with shownTarget_.
    if (!shown_)
        return;
    shown_ = false;
    emit shownChanged();
}

void TooltipController::place() {
    if (tipSize_.isEmpty() || !window_)
        placement_ = {QPointF(-10000, -10000), false}; // not measured yet: off-screen
    else
        placement_ = placeTooltip(targetRect_, tipSize_, window_->size());
    emit placementChanged();
}

} // namespace zefo
