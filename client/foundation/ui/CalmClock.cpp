/*
 * Fans one repeating timer out to a list of subscribers keyed by their owner objects, and computes
 * linear motions from the time a tick hands out. The first subscription starts the timer and the
 * last removal stops it, while elapsed_ runs on from construction. A Tween has no timer of its
 * own: its user passes in a time.
 */
#include "CalmClock.h"

#include <algorithm>

namespace zefo {

CalmClock& CalmClock::instance() {
    static CalmClock clock;
    return clock;
}

CalmClock::CalmClock() {
    elapsed_.start();
    timer_.setInterval(kIntervalMs);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &CalmClock::tick);
}

void CalmClock::subscribe(QObject* owner, std::function<void(qint64)> onTick) {
    // A repeated subscription is ignored and the first callback stays, so callers may subscribe
    // again on every change.
    if (isSubscribed(owner))
        return;
    auto destroyed =
        connect(owner, &QObject::destroyed, this, [this, owner] { unsubscribe(owner); });
    subscribers_.append({owner, std::move(onTick), destroyed});
    if (!timer_.isActive())
        timer_.start();
}

void CalmClock::unsubscribe(QObject* owner) {
    const auto found = std::find_if(subscribers_.begin(), subscribers_.end(),
                                    [owner](const Subscriber& s) { return s.owner == owner; });
    if (found == subscribers_.end())
        return;
    disconnect(found->destroyed);
    subscribers_.erase(found);
    if (subscribers_.isEmpty())
        timer_.stop();
}

bool CalmClock::isSubscribed(QObject* owner) const {
    return std::any_of(subscribers_.begin(), subscribers_.end(),
                       [owner](const Subscriber& s) { return s.owner == owner; });
}

void CalmClock::tick() {
    ++ticks_;
    const qint64 at = now();
    // A subscriber may leave during its own tick: walk a copy.
    const QList<Subscriber> current = subscribers_;
    for (const Subscriber& subscriber : current) {
        // The copy may still name an owner that an earlier callback in this tick removed.
        if (isSubscribed(subscriber.owner))
            subscriber.onTick(at);
    }
}

double Tween::at(qint64 nowMs) const {
    if (durationMs <= 0 || nowMs >= startMs + durationMs)
        return to;
    if (nowMs <= startMs)
        return from;
    return from + (to - from) * double(nowMs - startMs) / durationMs;
}

void Tween::retarget(double target, qint64 nowMs, int duration) {
    if (target == to)
        return;
    // Must come before the fields below change, since at() reads them. A move from 0 to 1 over 100
    // ms, turned back at 25 ms, starts from 0.25.
    from = at(nowMs);
    to = target;
    startMs = nowMs;
    durationMs = duration;
}

} // namespace zefo
