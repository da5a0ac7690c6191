#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace zefo {

// One 20 Hz clock for decorations that need not move at the display's rate. Everything
// subscribed moves in the same tick, so the window draws one frame for all of them, and the
// clock runs only while something is subscribed.
class CalmClock : public QObject {
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 50;

    static CalmClock& instance();

    // Milliseconds on the clock's own monotonic time line.
    qint64 now() const { return elapsed_.elapsed(); }
    // The number of ticks so far: what moved in the same tick shares this count.
    quint64 ticks() const { return ticks_; }

    // Calls `onTick` with the current time on every tick until `unsubscribe(owner)` or until
    // `owner` is destroyed.
    void subscribe(QObject* owner, std::function<void(qint64)> onTick);
    void unsubscribe(QObject* owner);
    bool isSubscribed(QObject* owner) const;

private:
    CalmClock();
    void tick();

    struct Subscriber {
        QObject* owner;
        std::function<void(qint64)> onTick;
        QMetaObject::Connection destroyed;
    };
    QList<Subscriber> subscribers_;
    QTimer timer_;
    QElapsedTimer elapsed_;
    quint64 ticks_ = 0;
};

// A value moving linearly from one number to another over a duration.
struct Tween {
    double from = 0;
    double to = 0;
    qint64 startMs = 0;
    int durationMs = 0;

    double at(qint64 nowMs) const;
    bool finished(qint64 nowMs) const { return nowMs >= startMs + durationMs; }
    // Heads for `target` from wherever the value is now; a target it already has keeps
    // the motion as it is.
    void retarget(double target, qint64 nowMs, int duration);
    // Jumps to where it is going.
    void settle() { from = to, durationMs = 0; }
};

} // namespace zefo
