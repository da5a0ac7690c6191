#pragma once

#include <QMap>
#include <QString>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>

namespace zefo {

// Writes snapshots of the preferences to their file on a thread of its own. The first
// snapshot after a write waits `gather`; the ones posted meanwhile replace it, so a burst of
// changes costs one write and a crash loses at most that moment.
class PreferencesWriter {
public:
    PreferencesWriter(QString path, std::chrono::milliseconds gather);
    // Writes what is pending, then stops.
    ~PreferencesWriter();
    PreferencesWriter(const PreferencesWriter&) = delete;
    PreferencesWriter& operator=(const PreferencesWriter&) = delete;

    // Cheap on the calling thread: the map is shared, not copied.
    void post(QMap<QString, QString> snapshot);
    // Waits until everything posted so far is in the file; whether that write succeeded.
    bool flush();

private:
    void run();

    const QString path_;
    const std::chrono::milliseconds gather_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<QMap<QString, QString>> pending_;
    std::uint64_t posted_ = 0;
    std::uint64_t written_ = 0;
    bool lastWriteSucceeded_ = true;
    bool hurry_ = false;
    bool stopping_ = false;
    std::thread thread_; // last: starts once the members above exist
};

} // namespace zefo
