/*
 * Keeps a single entry that get() hands out while token and time match, and that run() removes
 * when its request fails.
 */
#include "ExploreCache.h"

#include "store/SharedResult.h"

#include <QDateTime>

namespace zefo {

ExploreCache::ExploreCache(Clock clock)
    : clock_(clock ? std::move(clock) : [] { return QDateTime::currentMSecsSinceEpoch(); }) {}

QFuture<ExploreFeed> ExploreCache::get(const QString& token, const Fetch& fetch) {
    const qint64 now = clock_();
    // With a start at 0 the entry serves up to 599999 ms; at 600000 a new request begins.
    if (entry_ && entry_->token == token && now < entry_->expiresAt)
        return entry_->request;

    const int generation = ++generation_;
    entry_ = Entry{token, now + kLifetimeMs, generation, {}};
    QFuture<ExploreFeed> request = shareTask(run(fetch(), generation));
    // Tasks start at once, so a request may already have failed and run() may have emptied entry_
    // by now.
    if (entry_ && entry_->generation == generation)
        entry_->request = request;
    return request;
}

QCoro::Task<ExploreFeed> ExploreCache::run(QCoro::Task<ExploreFeed> request, int generation) {
    try {
        co_return co_await std::move(request);
    } catch (...) {
        // Only our own entry goes; a newer one (another token) stays.
        if (entry_ && entry_->generation == generation)
            entry_.reset();
        throw;
    }
}

} // namespace zefo
