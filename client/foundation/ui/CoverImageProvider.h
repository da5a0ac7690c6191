#pragma once

#include "CoverCache.h"

#include <QMutex>
#include <QPointer>
#include <QQuickAsyncImageProvider>
#include <chrono>

class QNetworkAccessManager;

namespace zefo {

// Cover images for QML through "image://cover/<percent-encoded URL>", or
// "image://cover/<corner radius>/<percent-encoded URL>" for corners rounded off in the
// picture itself (radius in the picture's pixels), fetched over the client's network access,
// their files kept in one cache bounded by bytes (QML's own image cache keeps every picture
// it ever showed), and decoded on worker threads at the size the cover is shown at, filling
// it. Only http and https URLs are fetched; anything else fails, and the cover shows its
// placeholder.
class CoverImageProvider : public QQuickAsyncImageProvider {
public:
    static inline const QString kId = QStringLiteral("cover");
    static constexpr qsizetype kDefaultMaxBytes = 16 * 1024 * 1024;

    // How long a cover that is not in the cache waits before it is fetched; a cover
    // cancelled meanwhile (its row scrolled away) is never fetched.
    static constexpr std::chrono::milliseconds kDefaultFetchDelay{60};

    explicit CoverImageProvider(QNetworkAccessManager* network,
                                qsizetype maxBytes = kDefaultMaxBytes,
                                std::chrono::milliseconds fetchDelay = kDefaultFetchDelay);

    // Called on the image reader's thread; the fetch itself runs on the network's thread.
    QQuickImageResponse* requestImageResponse(const QString& id,
                                              const QSize& requestedSize) override;

    struct Request {
        QUrl url; // empty when the id carries no http or https address
        int cornerRadius = 0;
    };
    static Request parseId(const QString& id);

    // Cache access from the network's thread.
    std::optional<QByteArray> cached(const QString& key);
    void store(const QString& key, const QByteArray& file);
    QNetworkAccessManager* network() const { return network_; }
    std::chrono::milliseconds fetchDelay() const { return fetchDelay_; }
    qsizetype cachedBytes();
    int cachedCount();

private:
    QPointer<QNetworkAccessManager> network_;
    std::chrono::milliseconds fetchDelay_;
    QMutex mutex_;
    CoverCache cache_;
};

} // namespace zefo
