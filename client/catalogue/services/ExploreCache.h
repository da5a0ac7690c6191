#pragma once

#include "records/YtmRecords.h"

#include <QCoro/QCoroTask>
#include <QFuture>
#include <functional>
#include <optional>

namespace zefo {

// One explore request per token for ten minutes (counted from when it starts). Callers
// within that time share the same pending or finished request; a failed request is dropped
// so that the next call asks again, while its own callers still see the failure.
class ExploreCache {
public:
    using Fetch = std::function<QCoro::Task<ExploreFeed>()>;
    using Clock = std::function<qint64()>; // milliseconds

    static constexpr qint64 kLifetimeMs = 600'000;

    explicit ExploreCache(Clock clock = {});

    QFuture<ExploreFeed> get(const QString& token, const Fetch& fetch);

private:
    QCoro::Task<ExploreFeed> run(QCoro::Task<ExploreFeed> request, int generation);

    struct Entry {
        QString token;
        qint64 expiresAt = 0;
        int generation = 0;
        QFuture<ExploreFeed> request;
    };

    Clock clock_;
    std::optional<Entry> entry_;
    int generation_ = 0;
};

} // namespace zefo
