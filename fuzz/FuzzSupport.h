#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

// What every target shares: the input as Qt bytes, a quiet log, and a check that stops the
// run with a message when a property the code promises does not hold.

namespace zefo::fuzz {

inline QByteArray bytesOf(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// The code under test logs every input it refuses; at thousands of inputs a second that is
// noise. Fatal messages still end the run.
inline void silenceLogs() {
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtFatalMsg) {
            std::fprintf(stderr, "%s\n", qPrintable(text));
            std::abort();
        }
    });
}

// For targets whose code wants an application object (timers, settings, locale).
inline void startApplication(int* argc, char*** argv) {
    silenceLogs();
    new QCoreApplication(*argc, *argv); // lives as long as the run
}

[[noreturn]] inline void failCheck(const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: property broken: %s\n", file, line, what);
    std::abort();
}

} // namespace zefo::fuzz

#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition))                                                                          \
            ::zefo::fuzz::failCheck(#condition, __FILE__, __LINE__);                               \
    } while (false)
