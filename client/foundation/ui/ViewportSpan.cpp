#include "ViewportSpan.h"

#include <algorithm>

namespace zefo {

void ViewportSpan::setItem(QQuickItem* item) {
    if (item_ == item)
        return;
    item_ = item;
    rewatch();
    Q_EMIT itemChanged();
}

void ViewportSpan::setLead(qreal lead) {
    if (qFuzzyCompare(lead_, lead))
        return;
    lead_ = lead;
    measure();
    Q_EMIT leadChanged();
}

// The chain from the item up to the scroll view: a move of any link moves the item in the
// view, and a new parent anywhere makes a new chain.
void ViewportSpan::rewatch() {
    for (const QMetaObject::Connection& connection : watches_)
        QObject::disconnect(connection);
    watches_.clear();
    viewport_ = nullptr;
    if (item_) {
        watches_.push_back(
            connect(item_, &QQuickItem::heightChanged, this, &ViewportSpan::measure));
        for (QQuickItem* link = item_; link; link = link->parentItem()) {
            watches_.push_back(
                connect(link, &QQuickItem::parentChanged, this, &ViewportSpan::rewatch));
            // The last link, the scroll view's content item, moves as it scrolls.
            watches_.push_back(connect(link, &QQuickItem::yChanged, this, &ViewportSpan::measure));
            QQuickItem* above = link->parentItem();
            if (above && above->inherits("QQuickFlickable")) {
                viewport_ = above;
                watches_.push_back(
                    connect(above, &QQuickItem::heightChanged, this, &ViewportSpan::measure));
                break;
            }
        }
    }
    measure();
}

void ViewportSpan::measure() {
    qreal above = 0;
    qreal below = 0;
    if (item_ && viewport_) {
        const qreal height = item_->height();
        const qreal top = item_->mapToItem(viewport_, QPointF(0, 0)).y();
        above = std::clamp(-top - lead_, 0.0, height);
        below = std::clamp(top + height - viewport_->height() - lead_, 0.0, height);
    }
    if (qFuzzyCompare(above + 1, hiddenAbove_ + 1) && qFuzzyCompare(below + 1, hiddenBelow_ + 1))
        return;
    hiddenAbove_ = above;
    hiddenBelow_ = below;
    Q_EMIT spanChanged();
}

} // namespace zefo
