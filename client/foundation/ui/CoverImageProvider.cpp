#include "CoverImageProvider.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQuickTextureFactory>

namespace zefo {

namespace {

// Larger downloads are refused rather than decoded: covers are small pictures.
constexpr qint64 kMaxDownloadBytes = 16 * 1024 * 1024;

// Made on the image reader's thread, which connects to `finished` only after the provider has
// returned it; so the response first waits for that thread's event loop, then moves to the
// network's thread, where the fetch, the reply and its deletion (the reader deletes responses
// with deleteLater) share one thread.
class CoverResponse : public QQuickImageResponse {
public:
    CoverResponse(CoverImageProvider& provider, const QString& id, const QSize& requestedSize)
        : provider_(provider)
        , url_(CoverImageProvider::coverUrl(id))
        , size_(requestedSize) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                moveToThread(QCoreApplication::instance()->thread());
                QMetaObject::invokeMethod(this, &CoverResponse::start, Qt::QueuedConnection);
            },
            Qt::QueuedConnection);
    }

    QQuickTextureFactory* textureFactory() const override {
        return image_.isNull() ? nullptr : QQuickTextureFactory::textureFactoryForImage(image_);
    }
    QString errorString() const override { return error_; }
    // May come from the reader's thread: the abort runs where the reply lives.
    void cancel() override {
        QMetaObject::invokeMethod(
            this,
            [this] {
                cancelled_ = true;
                if (reply_)
                    reply_->abort();
            },
            Qt::QueuedConnection);
    }

private:
    QString key() const {
        return url_.toString() + QStringLiteral("@%1x%2").arg(size_.width()).arg(size_.height());
    }

    void start() {
        if (cancelled_)
            return;
        if (url_.isEmpty())
            return fail(QStringLiteral("not an http or https address"));
        if (auto hit = provider_.cached(key()))
            return succeed(*hit);
        if (!provider_.network())
            return fail(QStringLiteral("no network access"));
        QNetworkRequest request(url_);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::NoLessSafeRedirectPolicy);
        reply_ = provider_.network()->get(request);
        reply_->setParent(this);
        connect(reply_, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) {
            if (received > kMaxDownloadBytes)
                reply_->abort();
        });
        connect(reply_, &QNetworkReply::finished, this, &CoverResponse::received);
    }

    void received() {
        reply_->deleteLater();
        if (reply_->error() != QNetworkReply::NoError)
            return fail(reply_->errorString());
        QImageReader reader(reply_);
        QImage image = reader.read();
        if (image.isNull())
            return fail(QStringLiteral("not an image: ") + reader.errorString());
        if (size_.width() > 0 || size_.height() > 0)
            image = image.scaled(size_.width() > 0 ? size_.width() : image.width(),
                                 size_.height() > 0 ? size_.height() : image.height(),
                                 Qt::KeepAspectRatio, Qt::SmoothTransformation);
        provider_.store(key(), image);
        succeed(image);
    }

    void succeed(const QImage& image) {
        image_ = image;
        emit finished();
    }
    void fail(const QString& error) {
        error_ = error;
        emit finished();
    }

    CoverImageProvider& provider_;
    QUrl url_;
    QSize size_;
    QPointer<QNetworkReply> reply_;
    QImage image_;
    QString error_;
    bool cancelled_ = false;
};

} // namespace

CoverImageProvider::CoverImageProvider(QNetworkAccessManager* network, qsizetype maxBytes)
    : network_(network)
    , cache_(maxBytes) {}

QQuickImageResponse* CoverImageProvider::requestImageResponse(const QString& id,
                                                              const QSize& requestedSize) {
    return new CoverResponse(*this, id, requestedSize);
}

QUrl CoverImageProvider::coverUrl(const QString& id) {
    const QUrl url(QUrl::fromPercentEncoding(id.toUtf8()), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    return url;
}

std::optional<QImage> CoverImageProvider::cached(const QString& key) {
    QMutexLocker lock(&mutex_);
    return cache_.find(key);
}

void CoverImageProvider::store(const QString& key, const QImage& image) {
    QMutexLocker lock(&mutex_);
    cache_.insert(key, image);
}

qsizetype CoverImageProvider::cachedBytes() {
    QMutexLocker lock(&mutex_);
    return cache_.bytes();
}

int CoverImageProvider::cachedCount() {
    QMutexLocker lock(&mutex_);
    return cache_.count();
}

} // namespace zefo
