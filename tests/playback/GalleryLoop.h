#pragma once

// Event-loop helpers of the screenshot galleries.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <functional>

namespace gallery {

// One turn of the event loop as the application's own loop makes it: the pending events, then
// the objects whose deletion was deferred. Events processed from main() run at no loop level,
// where a deletion deferred from another thread (the image reader's responses) or from main()
// itself (delegates released by a model reset a route change made) waits for an exec() that
// never comes; the application's loop deletes them on its next turn.
inline void turn(QEventLoop::ProcessEventsFlags flags, int maxMs) {
    QCoreApplication::processEvents(flags, maxMs);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Lets the scene run for `ms`.
inline void settle(int ms) {
    const QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired())
        turn(QEventLoop::AllEvents, 20);
}

// Runs the scene until `done` holds (10 s unless told); says whether it does.
inline bool waitFor(const std::function<bool()>& done, int ms = 10000) {
    const QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        turn(QEventLoop::AllEvents, 20);
    return done();
}

// The first item named `name` in the tree under `item`, or null.
inline QQuickItem* findNamed(QQuickItem* item, const QString& name) {
    if (!item)
        return nullptr;
    if (item->objectName() == name)
        return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = findNamed(child, name))
            return found;
    return nullptr;
}

// The window the engine's scene made, or null when it made none.
inline QQuickWindow* rootWindow(const QQmlApplicationEngine& engine) {
    const QList<QObject*> roots = engine.rootObjects();
    return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(roots.constFirst());
}

} // namespace gallery
