#pragma once

#include "audio/AudioChannel.h"

#include <QElapsedTimer>
#include <QList>
#include <QTimer>

// The gains a channel was given, each with the time it was first seen (polled every ms).
struct GainTrace {
    struct Point {
        double ms;
        double gain;
    };
    QList<Point> points;
    QElapsedTimer clock;
    QTimer poll;
    const zefo::AudioChannel& channel;

    explicit GainTrace(const zefo::AudioChannel& traced)
        : channel(traced) {
        poll.setTimerType(Qt::PreciseTimer);
        poll.setInterval(1);
        QObject::connect(&poll, &QTimer::timeout, [this] { record(); });
    }
    // Takes the gain now, for a test that goes on before the next poll could see a change.
    void record() {
        if (points.isEmpty() || points.last().gain != channel.gain())
            points.append({clock.nsecsElapsed() / 1e6, channel.gain()});
    }
    void start() {
        clock.start();
        points.append({0, channel.gain()});
        poll.start();
    }
};
