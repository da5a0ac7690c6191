#pragma once

// What bench/listen reads of a program while it plays: its CPU time over a phase (all of its
// threads, the audio engine's included) and its memory (PSS), printed as lines the script
// collects: "cpu <phase> <share of a core>" and "pss <moment> <MiB>".
#include "ProcessGauges.h"

#include <QElapsedTimer>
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

// Lets a phase settle for `settleMs`, then prints the CPU share over the next `measureMs`.
inline void measurePhase(const char* phase, int settleMs, int measureMs) {
    idle(settleMs);
    const double cpuBefore = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    idle(measureMs);
    std::printf("cpu %s %.4f\n", phase, (cpuSeconds() - cpuBefore) / (wall.elapsed() / 1000.0));
    std::fflush(stdout);
}

inline void reportPss(const char* moment) {
    std::printf("pss %s %.1f\n", moment, pssMiB());
    std::fflush(stdout);
}

} // namespace listenbench
