#include "CoverImageProvider.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFutureWatcher>
#include <QImageReader>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQuickTextureFactory>
#include <QtConcurrent/QtConcurrentRun>

namespace zefo {

namespace {

// Larger downloads are refused rather than decoded: covers are small pictures.
constexpr qint64 kMaxDownloadBytes = 16 * 1024 * 1024;

struct DecodedCover {
    QImage image;
    QString error;
};

// Decodes straight to the size asked for (fitted inside it, aspect kept): JPEG scales while
// decoding, SVG renders at that size; no full-size picture is made first. Runs on a worker
// thread, never on the one that draws.
DecodedCover decodeCover(const QByteArray& bytes, QSize size) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize natural = reader.size();
    if (natural.isValid() && (size.width() > 0 || size.height() > 0)) {
        const QSize box(size.width() > 0 ? size.width() : natural.width(),
                        size.height() > 0 ? size.height() : natural.height());
        reader.setScaledSize(natural.scaled(box, Qt::KeepAspectRatio));
    }
    reader.setQuality(100); // smooth scaling inside the decoders
    DecodedCover decoded{reader.read(), {}};
    if (decoded.image.isNull())
        decoded.error = QStringLiteral("not an image: ") + reader.errorString();
    return decoded;
}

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
    void start() {
        if (cancelled_)
            return;
        if (url_.isEmpty())
            return fail(QStringLiteral("not an http or https address"));
        if (auto file = provider_.cached(url_.toString()))
            return decode(*file);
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
        QByteArray file = reply_->readAll();
        file.squeeze(); // the reply's buffer is several times the file; the cache keeps it
        decode(file, /*keep=*/true);
    }

    // The file becomes a picture on a worker thread; a file that decodes is kept when `keep`.
    // The watcher is this response's child: a response cancelled and deleted meanwhile hears
    // nothing, and the worker's result is dropped.
    void decode(const QByteArray& file, bool keep = false) {
        auto* decoding = new QFutureWatcher<DecodedCover>(this);
        connect(decoding, &QFutureWatcher<DecodedCover>::finished, this,
                [this, decoding, file, keep] {
                    const DecodedCover decoded = decoding->result();
                    if (decoded.image.isNull())
                        return fail(decoded.error);
                    if (keep)
                        provider_.store(url_.toString(), file);
                    succeed(decoded.image);
                });
        decoding->setFuture(QtConcurrent::run(decodeCover, file, size_));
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

std::optional<QByteArray> CoverImageProvider::cached(const QString& key) {
    QMutexLocker lock(&mutex_);
    return cache_.find(key);
}

void CoverImageProvider::store(const QString& key, const QByteArray& file) {
    QMutexLocker lock(&mutex_);
    cache_.insert(key, file);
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
