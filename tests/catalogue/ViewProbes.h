#pragma once

// What a keyboard user and assistive technology find in a scene: the Tab order, items by
// their QML type, and the name each is announced by.
#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>

namespace viewprobes {

inline QString accessibleName(QQuickItem* item) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(item);
    return face ? face->text(QAccessible::Name) : QString();
}

// The QML type an item was made from ("TrackRow" for TrackRow_QMLTYPE_12).
inline QString typeName(const QQuickItem* item) {
    return QString::fromLatin1(item->metaObject()->className()).section(u'_', 0, 0);
}

// Every item that Tab reaches from the top of the window, in order.
inline QList<QQuickItem*> tabChain(QQuickWindow* window) {
    QList<QQuickItem*> chain;
    QQuickItem* start = window->contentItem();
    for (QQuickItem* item = start->nextItemInFocusChain(true);
         item && item != start && !chain.contains(item); item = item->nextItemInFocusChain(true))
        chain << item;
    return chain;
}

inline QList<QQuickItem*> ofType(const QList<QQuickItem*>& items, const QString& type) {
    QList<QQuickItem*> found;
    for (QQuickItem* item : items) {
        if (typeName(item) == type)
            found << item;
    }
    return found;
}

} // namespace viewprobes
