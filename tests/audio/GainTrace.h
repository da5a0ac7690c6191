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

    explicit GainTrace(const zefo::AudioChannel& channel) {
        poll.setTimerType(Qt::PreciseTimer);
        poll.setInterval(1);
        QObject::connect(&poll, &QTimer::timeout, [this, &channel] {
            if (points.isEmpty() || points.last().gain != channel.gain())
                points.append({clock.nsecsElapsed() / 1e6, channel.gain()});
        });
    }
    void start(const zefo::AudioChannel& channel) {
        clock.start();
        points.append({0, channel.gain()});
        poll.start();
    }
};
