#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <list>
#include <optional>

namespace zefo {

// Downloaded cover files by address, bounded by their bytes: inserting past the bound evicts
// the least recently used files first. A file larger than the whole bound is not kept. Files
// rather than pictures: one entry serves every size a cover is shown at, and a file is a
// small fraction of its decoded picture.
class CoverCache {
public:
    explicit CoverCache(qsizetype maxBytes)
        : maxBytes_(maxBytes) {}

    // The file under `key`, which becomes the most recently used one.
    std::optional<QByteArray> find(const QString& key);
    void insert(const QString& key, const QByteArray& file);

    qsizetype bytes() const { return bytes_; }
    qsizetype maxBytes() const { return maxBytes_; }
    int count() const { return int(index_.size()); }
    bool contains(const QString& key) const { return index_.contains(key); }

private:
    struct Entry {
        QString key;
        QByteArray file;
    };
    void evictDownTo(qsizetype bytes);

    qsizetype maxBytes_;
    qsizetype bytes_ = 0;
    std::list<Entry> order_; // front: most recently used
    QHash<QString, std::list<Entry>::iterator> index_;
};

} // namespace zefo
