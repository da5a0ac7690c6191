#pragma once

// What bench/listen reads of a program while it plays: its CPU time over a phase (all of its
// threads, the audio engine's included) and its memory (PSS), printed as lines the script
// collects: "cpu <phase> <share of a core>", "fps <phase> <frames per second>" and
// "pss <moment> <MiB>".
#include "ProcessGauges.h"

#include <QElapsedTimer>
#include <QQuickWindow>
#include <cstdio>
#include <sys/resource.h>

namespace listenbench {

using benchgauges::idle;
using benchgauges::pssMiB;
using benchgauges::waitFor;

inline double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Frames the window has drawn so far: what a phase's CPU share is mostly spent on.
inline int framesDrawn = 0;
inline void countFrames(QQuickWindow* window) {
    QObject::connect(window, &QQuickWindow::frameSwapped, [] { ++framesDrawn; });
}

// Lets a phase settle for `settleMs`, then prints the CPU share over the next `measureMs`.
inline void measurePhase(const char* phase, int settleMs, int measureMs) {
    idle(settleMs);
    const double cpuBefore = cpuSeconds();
    const int framesBefore = framesDrawn;
    QElapsedTimer wall;
    wall.start();
    idle(measureMs);
    const double seconds = wall.elapsed() / 1000.0;
    std::printf("cpu %s %.4f\n", phase, (cpuSeconds() - cpuBefore) / seconds);
    std::printf("fps %s %.1f\n", phase, (framesDrawn - framesBefore) / seconds);
    std::fflush(stdout);
}

inline void reportPss(const char* moment) {
    std::printf("pss %s %.1f\n", moment, pssMiB());
    std::fflush(stdout);
}

} // namespace listenbench
