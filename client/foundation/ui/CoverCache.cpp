/*
 * Keeps the files in a list ordered by use, with a hash of iterators into it. Splicing leaves
 * those iterators valid, so find can reorder without touching the hash.
 */
#include "CoverCache.h"

namespace zefo {

std::optional<QByteArray> CoverCache::find(const QString& key) {
    const auto found = index_.constFind(key);
    if (found == index_.constEnd())
        return std::nullopt;
    order_.splice(order_.begin(), order_, *found);
    return order_.front().file;
}

void CoverCache::insert(const QString& key, const QByteArray& file) {
    if (const auto old = index_.constFind(key); old != index_.constEnd()) {
        bytes_ -= (*old)->file.size();
        order_.erase(*old);
        index_.remove(key);
    }
    const qsizetype size = file.size();
    if (size > maxBytes_)
        return;
    // Makes room first: with a bound of 100, a file of 30 leaves at most 70 of the older bytes.
    evictDownTo(maxBytes_ - size);
    order_.push_front({key, file});
    index_.insert(key, order_.begin());
    bytes_ += size;
}

void CoverCache::evictDownTo(qsizetype bytes) {
    while (bytes_ > bytes && !order_.empty()) {
        bytes_ -= order_.back().file.size();
        index_.remove(order_.back().key);
        order_.pop_back();
    }
}

} // namespace zefo
