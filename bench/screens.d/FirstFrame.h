#pragma once

// When a list first shows its rows: the first frame swapped after the list has rows and its
// first row item exists, polled after each frame and every few milliseconds between them.
#include "GalleryLoop.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <functional>

namespace screensbench {

// A visible list view with a first row item.
inline bool showsFirstRow(QQuickItem* list) {
    if (!list || !list->isVisible() || list->property("count").toInt() == 0)
        return false;
    QQuickItem* row = nullptr;
    QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, 0));
    return row != nullptr;
}

// Runs the scene until a frame shows what `shown` looks for; the milliseconds from `start`
// to that frame, or -1 after 30 s.
inline double msToFrameShowing(QQuickWindow* window, const QElapsedTimer& start,
                               const std::function<bool()>& shown) {
    bool seen = false;
    double at = -1;
    const auto look = [&] {
        if (!seen && shown()) {
            seen = true;
            window->update(); // the frame that shows it, even when nothing else moves
        }
    };
    const auto frame = QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
        if (seen && at < 0)
            at = double(start.nsecsElapsed()) / 1e6;
        look();
    });
    QTimer poll;
    poll.setInterval(2);
    QObject::connect(&poll, &QTimer::timeout, window, look);
    poll.start();
    const QDeadlineTimer deadline(30000);
    while (at < 0 && !deadline.hasExpired())
        gallery::turn(QEventLoop::WaitForMoreEvents, 5);
    QObject::disconnect(frame);
    return at;
}

// The first item under `item` (itself included) that `match` accepts, or null.
inline QQuickItem* findItem(QQuickItem* item, const std::function<bool(QQuickItem*)>& match) {
    if (!item)
        return nullptr;
    if (match(item))
        return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = findItem(child, match))
            return found;
    return nullptr;
}

} // namespace screensbench
