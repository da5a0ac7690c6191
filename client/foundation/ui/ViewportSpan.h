#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <vector>

namespace zefo {

// How much of `item` the nearest scroll view around it (a Flickable) hides above and below its
// view, in the item's own pixels, less `lead` on each side. A list inside a page that scrolls as
// a whole is as tall as all its rows and would build every one of them; with its display
// margins at minus these it builds the rows in view and `lead` beyond. Follows scrolling, the
// scroll view's height, the item's height and every move of the item or its ancestors.
class ViewportSpan : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* item READ item WRITE setItem NOTIFY itemChanged)
    Q_PROPERTY(qreal lead READ lead WRITE setLead NOTIFY leadChanged)
    Q_PROPERTY(qreal hiddenAbove READ hiddenAbove NOTIFY spanChanged)
    Q_PROPERTY(qreal hiddenBelow READ hiddenBelow NOTIFY spanChanged)
public:
    using QObject::QObject;

    QQuickItem* item() const { return item_; }
    void setItem(QQuickItem* item);
    qreal lead() const { return lead_; }
    void setLead(qreal lead);
    qreal hiddenAbove() const { return hiddenAbove_; }
    qreal hiddenBelow() const { return hiddenBelow_; }

Q_SIGNALS:
    void itemChanged();
    void leadChanged();
    void spanChanged();

private:
    void rewatch();
    void measure();

    QPointer<QQuickItem> item_;
    QPointer<QQuickItem> viewport_;
    qreal lead_ = 0;
    qreal hiddenAbove_ = 0;
    qreal hiddenBelow_ = 0;
    std::vector<QMetaObject::Connection> watches_;
};

} // namespace zefo
