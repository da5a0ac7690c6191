#pragma once

#include "CoverCache.h"

#include <QMutex>
#include <QPointer>
#include <QQuickAsyncImageProvider>

class QNetworkAccessManager;

namespace zefo {

// Cover images for QML through "image://cover/<percent-encoded URL>", fetched over the
// client's network access, their files kept in one cache bounded by bytes (QML's own image
// cache keeps every picture it ever showed), and decoded on worker threads at the size the
// cover is shown at. Only http and https URLs are fetched; anything else fails, and the cover
// shows its placeholder.
class CoverImageProvider : public QQuickAsyncImageProvider {
public:
    static inline const QString kId = QStringLiteral("cover");
    static constexpr qsizetype kDefaultMaxBytes = 16 * 1024 * 1024;

    explicit CoverImageProvider(QNetworkAccessManager* network,
                                qsizetype maxBytes = kDefaultMaxBytes);

    // Called on the image reader's thread; the fetch itself runs on the network's thread.
    QQuickImageResponse* requestImageResponse(const QString& id,
                                              const QSize& requestedSize) override;

    // The URL carried by a provider id; an empty URL when it is not http or https.
    static QUrl coverUrl(const QString& id);

    // Cache access from the network's thread.
    std::optional<QByteArray> cached(const QString& key);
    void store(const QString& key, const QByteArray& file);
    QNetworkAccessManager* network() const { return network_; }
    qsizetype cachedBytes();
    int cachedCount();

private:
    QPointer<QNetworkAccessManager> network_;
    QMutex mutex_;
    CoverCache cache_;
};

} // namespace zefo
