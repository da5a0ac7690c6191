#pragma once

#include <QHash>
#include <QImage>
#include <QString>
#include <list>
#include <optional>

namespace zefo {

// Decoded cover images by key, bounded by their pixel bytes: inserting past the bound evicts
// the least recently used images first. An image larger than the whole bound is not kept.
class CoverCache {
public:
    explicit CoverCache(qsizetype maxBytes)
        : maxBytes_(maxBytes) {}

    // The image under `key`, which becomes the most recently used one.
    std::optional<QImage> find(const QString& key);
    void insert(const QString& key, const QImage& image);

    qsizetype bytes() const { return bytes_; }
    qsizetype maxBytes() const { return maxBytes_; }
    int count() const { return int(index_.size()); }
    bool contains(const QString& key) const { return index_.contains(key); }

private:
    struct Entry {
        QString key;
        QImage image;
    };
    void evictDownTo(qsizetype bytes);

    qsizetype maxBytes_;
    qsizetype bytes_ = 0;
    std::list<Entry> order_; // front: most recently used
    QHash<QString, std::list<Entry>::iterator> index_;
};

} // namespace zefo
