#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// A named pipe that an mpv "pcm" output writes raw samples into, drained on its own thread at
// the real rate. mpv blocks on a full pipe, so its clock (and `time-pos`) follows this reader,
// and the samples come out with the gains set as they were played.
class PcmPipe {
public:
    // `bytesPerSecond` of the format mpv writes.
    PcmPipe(QString path, int bytesPerSecond)
        : path_(std::move(path))
        , bytesPerSecond_(bytesPerSecond) {
        if (mkfifo(path_.toLocal8Bit().constData(), 0600) != 0)
            return;
        // Open for reading first, without waiting for a writer, so that mpv's open for
        // writing finds a reader; reads stay non-blocking (empty between files).
        fd_ = open(path_.toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK);
        if (fd_ < 0)
            return;
        reader_ = std::thread([this] { drain(); });
    }
    ~PcmPipe() { stop(); }

    bool isOpen() const { return fd_ >= 0; }
    const QString& path() const { return path_; }

    // Stops reading; returns everything read.
    QByteArray stop() {
        stopping_ = true;
        if (reader_.joinable())
            reader_.join();
        if (fd_ >= 0) {
            close(fd_);
            fd_ = -1;
        }
        std::lock_guard lock(mutex_);
        return data_;
    }

private:
    void drain() {
        using namespace std::chrono_literals;
        // A leaky bucket: the bytes the reader may take so far, never more than 100 ms worth,
        // so that a pause of the writer (or a late wake-up) is not made up by a burst.
        const double cap = bytesPerSecond_ * 0.1;
        double allowance = 0;
        QElapsedTimer clock;
        clock.start();
        qint64 last = clock.nsecsElapsed();
        QByteArray buffer(1 << 16, Qt::Uninitialized);
        while (!stopping_) {
            std::this_thread::sleep_for(5ms);
            const qint64 now = clock.nsecsElapsed();
            allowance = std::min(cap, allowance + (now - last) * 1e-9 * bytesPerSecond_);
            last = now;
            while (allowance >= 1) {
                const int want = std::min<int>(buffer.size(), int(allowance));
                const ssize_t got = read(fd_, buffer.data(), want);
                if (got <= 0)
                    break;
                allowance -= got;
                std::lock_guard lock(mutex_);
                data_.append(buffer.constData(), got);
            }
        }
    }

    QString path_;
    int bytesPerSecond_;
    int fd_ = -1;
    std::thread reader_;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    QByteArray data_;
};
