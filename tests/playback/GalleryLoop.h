#pragma once

// Event-loop helpers of the screenshot galleries.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <functional>

namespace gallery {

// Lets the scene run for `ms`.
inline void settle(int ms) {
    const QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Runs the scene until `done` holds (10 s at most); says whether it does.
inline bool waitFor(const std::function<bool()>& done) {
    const QDeadlineTimer deadline(10000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

} // namespace gallery
