#include "CoverImageProvider.h"

#include "CoverDecoding.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQuickTextureFactory>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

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
        , request_(CoverImageProvider::parseId(id))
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
    // May come from the reader's thread; handled where the response lives. A cancelled
    // response still finishes (the engine deletes responses once they have), at once unless a
    // fetch or a decode is under way, which then ends it.
    void cancel() override {
        QMetaObject::invokeMethod(
            this,
            [this] {
                cancelled_ = true;
                if (reply_)
                    reply_->abort();
                else if (!decoding_)
                    fail(QStringLiteral("cancelled"));
            },
            Qt::QueuedConnection);
    }

private:
    void start() {
        if (finished_)
            return;
        if (request_.url.isEmpty())
            return fail(QStringLiteral("not an http or https address"));
        if (auto file = provider_.cached(request_.url.toString()))
            return decode(*file);
        // A cover that has to come over the network waits a moment first: rows that only
        // fly past in a fast scroll are cancelled before they cost a request.
        if (provider_.fetchDelay() > std::chrono::milliseconds::zero())
            QTimer::singleShot(provider_.fetchDelay(), this, &CoverResponse::fetch);
        else
            fetch();
    }

    void fetch() {
        if (finished_)
            return;
        if (!provider_.network())
            return fail(QStringLiteral("no network access"));
        QNetworkRequest request(request_.url);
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
        decoding_ = true;
        auto* decoding = new QFutureWatcher<DecodedCover>(this);
        connect(decoding, &QFutureWatcher<DecodedCover>::finished, this,
                [this, decoding, file, keep] {
                    decoding_ = false;
                    const DecodedCover decoded = decoding->result();
                    if (decoded.image.isNull())
                        return fail(decoded.error);
                    if (keep)
                        provider_.store(request_.url.toString(), file);
                    succeed(decoded.image);
                });
        decoding->setFuture(QtConcurrent::run(decodeCover, file, size_, request_.cornerRadius));
    }

    // The file is kept even when the cover was cancelled meanwhile; the picture is not.
    void succeed(const QImage& image) {
        if (cancelled_)
            return fail(QStringLiteral("cancelled"));
        image_ = image;
        finish();
    }
    void fail(const QString& error) {
        error_ = error;
        finish();
    }
    void finish() {
        if (finished_)
            return;
        finished_ = true;
        emit finished();
    }

    CoverImageProvider& provider_;
    CoverImageProvider::Request request_;
    QSize size_;
    QPointer<QNetworkReply> reply_;
    QImage image_;
    QString error_;
    bool cancelled_ = false;
    bool decoding_ = false;
    bool finished_ = false;
};

} // namespace

CoverImageProvider::CoverImageProvider(QNetworkAccessManager* network, qsizetype maxBytes,
                                       std::chrono::milliseconds fetchDelay)
    : network_(network)
    , fetchDelay_(fetchDelay)
    , cache_(maxBytes) {}

QQuickImageResponse* CoverImageProvider::requestImageResponse(const QString& id,
                                                              const QSize& requestedSize) {
    return new CoverResponse(*this, id, requestedSize);
}

CoverImageProvider::Request CoverImageProvider::parseId(const QString& id) {
    Request request;
    QStringView encoded = id;
    if (const qsizetype slash = id.indexOf(QLatin1Char('/')); slash > 0) {
        bool isNumber = false;
        const int radius = QStringView(id).left(slash).toInt(&isNumber);
        if (isNumber && radius >= 0) {
            request.cornerRadius = radius;
            encoded = QStringView(id).mid(slash + 1);
        }
    }
    const QUrl url(QUrl::fromPercentEncoding(encoded.toUtf8()), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return request;
    request.url = url;
    return request;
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
