#pragma once

// The script's word that the service is back: a line "back" on standard input, noticed by the
// event loop the moment it arrives.
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <unistd.h>

namespace soakbench {

class ServiceReturn {
public:
    ServiceReturn()
        : notifier_(STDIN_FILENO, QSocketNotifier::Read) {
        QObject::connect(&notifier_, &QSocketNotifier::activated, [this] { read(); });
    }

    bool back() const { return since_.isValid(); }
    // Milliseconds since the word came.
    qint64 elapsed() const { return since_.elapsed(); }

private:
    void read() {
        char buffer[256];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            notifier_.setEnabled(false); // the script has gone: nothing more will come
            return;
        }
        if (QByteArray(buffer, int(n)).contains("back") && !since_.isValid())
            since_.start();
    }

    QSocketNotifier notifier_;
    QElapsedTimer since_;
};

} // namespace soakbench
