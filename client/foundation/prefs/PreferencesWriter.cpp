/*
 * Passes the latest snapshot from callers to one writing thread through a mutex and a condition
 * variable that signals both ways. Posting counts up one number, the thread records the number it
 * has written, and flushing waits for the second to reach the first.
 */
#include "PreferencesWriter.h"

#include "PreferencesFile.h"

namespace zefo {

PreferencesWriter::PreferencesWriter(QString path, std::chrono::milliseconds gather)
    : path_(std::move(path))
    , gather_(gather)
    , thread_([this] { run(); }) {}

PreferencesWriter::~PreferencesWriter() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void PreferencesWriter::post(QMap<QString, QString> snapshot) {
    {
        const std::lock_guard lock(mutex_);
        pending_ = std::move(snapshot);
        ++posted_;
    }
    changed_.notify_all();
}

bool PreferencesWriter::flush() {
    std::unique_lock lock(mutex_);
    // Fixed at entry, so posts that arrive during the wait do not prolong it.
    const std::uint64_t wanted = posted_;
    if (written_ < wanted) {
        hurry_ = true;
        changed_.notify_all();
        changed_.wait(lock, [&] { return written_ >= wanted; });
    }
    return lastWriteSucceeded_;
}

void PreferencesWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // A pending snapshot goes before stopping, so the last one is still written before the
        // thread ends.
        changed_.wait(lock, [&] { return pending_ || stopping_; });
        if (!pending_)
            return;
        changed_.wait_for(lock, gather_, [&] { return hurry_ || stopping_; });
        const QMap<QString, QString> snapshot = *std::exchange(pending_, std::nullopt);
        // Read under the same lock as the snapshot: after three gathered posts, one write moves
        // written_ from 0 to 3.
        const std::uint64_t generation = posted_;
        hurry_ = false;
        // Unlocked during the disk write so that post need not wait; a snapshot arriving now stays
        // pending for the next round.
        lock.unlock();
        const bool succeeded = writePreferencesFile(path_, snapshot);
        lock.lock();
        written_ = generation;
        lastWriteSucceeded_ = succeeded;
        changed_.notify_all();
    }
}

} // namespace zefo
