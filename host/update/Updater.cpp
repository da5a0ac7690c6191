/*
 * Checks a feed for a newer version, downloads the offered file, verifies its signature and hands
 * it to the installer. The steps are coroutines meant to run in that order: check() yields the
 * offer that download() takes, and download() returns the path that install() takes. Network work
 * stays on the event loop, while hashing and installing run on worker threads. Failures detected
 * here are thrown as UpdateError, and a download that fails its transfer or its signature check is
 * deleted first.
 */
#include "Updater.h"

#include "MinisignVerify.h"
#include "SemanticVersion.h"
#include "platform/SelfInstall.h"

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroNetworkReply>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>

namespace zefo::host {

namespace {

constexpr qint64 kMaxFeedBytes = 1 << 20;
// The cast comes before the shift because 2 << 30 does not fit in a 32-bit int.
constexpr qint64 kMaxDownloadBytes = qint64(2) << 30;

// A coroutine awaiting a reply can resume from inside that reply's own signal, so deleting it
// directly there would pull it away under Qt; deleteLater() waits for the event loop.
struct ReplyDeleter {
    void operator()(QNetworkReply* reply) const {
        if (reply)
            reply->deleteLater();
    }
};
using ReplyPtr = std::unique_ptr<QNetworkReply, ReplyDeleter>;

// Gives 0 when no HTTP response arrived, which callers use to tell a network failure from a
// server's answer.
int statusOf(QNetworkReply* reply) {
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// Follows a redirect only to an address the updater may fetch.
void guardRedirects(QNetworkReply* reply) {
    // The request uses UserVerifiedRedirectPolicy, so Qt waits at each redirect until
    // redirectAllowed is emitted. Without this handler a redirected request would not go on. A
    // refused target aborts the reply, and the awaiting coroutine then throws.
    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply](const QUrl& target) {
        if (isAllowedUpdateUrl(target))
            emit reply->redirectAllowed();
        else
            reply->abort();
    });
}

QNetworkRequest updateRequest(const QUrl& url, const UpdaterConfig& config) {
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QStringLiteral("zefo/%1 (%2)").arg(config.currentVersion, config.platform));
    request.setRawHeader("X-Zefo-Version", config.currentVersion.toUtf8());
    // A connection that stalls this long fails instead of hanging the flow.
    request.setTransferTimeout(60'000);
    return request;
}

QString networkFailure(QNetworkReply* reply, const QString& what) {
    if (reply->error() == QNetworkReply::OperationCanceledError)
        return QStringLiteral("%1: the address is not allowed").arg(what);
    return QStringLiteral("%1: %2").arg(what, reply->errorString());
}

} // namespace

QString currentPlatformKey() {
#if defined(Q_OS_WIN)
    const QString os = QStringLiteral("windows");
#elif defined(Q_OS_MACOS)
    const QString os = QStringLiteral("darwin");
#else
    // Every system other than Windows and macOS gets the "linux" key.
    const QString os = QStringLiteral("linux");
#endif
    // Two of Qt's architecture names are changed to the ones the feed uses, so arm64 on Linux
    // gives "linux-aarch64". Others pass unchanged. The result must match a key under the feed's
    // "platforms" exactly.
    QString arch = QSysInfo::buildCpuArchitecture();
    if (arch == u"arm64")
        arch = QStringLiteral("aarch64");
    else if (arch == u"i386")
        arch = QStringLiteral("i686");
    return os + u'-' + arch;
}

// Used for the feed, the download and each redirect target, so a change here affects all three.
bool isAllowedUpdateUrl(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return false;
    if (url.scheme() == u"https")
        return true;
    if (url.scheme() != u"http")
        return false;
    if (url.host() == u"localhost")
        return true;
    const QHostAddress address(url.host());
    return !address.isNull() && address.isLoopback();
}

std::optional<UpdateOffer> readUpdateFeed(const QByteArray& document, const UpdaterConfig& config) {
    QJsonParseError parseError;
    const QJsonDocument json = QJsonDocument::fromJson(document, &parseError);
    if (parseError.error != QJsonParseError::NoError || !json.isObject())
        throw UpdateError(QStringLiteral("The update feed is not a JSON document"));
    const QJsonObject feed = json.object();

    // A missing or non-string version reads as an empty text, which parse() refuses.
    const QString versionText = feed.value(u"version").toString();
    const std::optional<SemanticVersion> offered = SemanticVersion::parse(versionText);
    if (!offered)
        throw UpdateError(QStringLiteral("The update feed's version is not a version: \"%1\"")
                              .arg(versionText.left(64)));
    const std::optional<SemanticVersion> running = SemanticVersion::parse(config.currentVersion);
    if (!running)
        throw UpdateError(QStringLiteral("The running version is not a version: \"%1\"")
                              .arg(config.currentVersion.left(64)));
    // Tested before the platform entry, so a feed with nothing newer is no error even if it lacks
    // this platform. Equal versions count as no update, and build metadata does not matter:
    // 1.2.0+abc is not offered to 1.2.0, but 1.2.0 is offered to 1.2.0-beta.2.
    if (*offered <= *running)
        return std::nullopt;

    // Each missing level reads as an empty object, so one check at the end covers the whole chain.
    const QJsonObject entry = feed.value(u"platforms").toObject().value(config.platform).toObject();
    if (entry.isEmpty())
        throw UpdateError(
            QStringLiteral("The update feed has no download for %1").arg(config.platform));
    const QUrl url(entry.value(u"url").toString(), QUrl::StrictMode);
    if (!isAllowedUpdateUrl(url))
        throw UpdateError(QStringLiteral("The update's address is not a secure (https) address"));
    // Only its presence is checked here; download() verifies it once the file is there.
    const QString signature = entry.value(u"signature").toString();
    if (signature.trimmed().isEmpty())
        throw UpdateError(QStringLiteral("The update feed gives no signature for the download"));

    UpdateOffer offer;
    offer.version = versionText;
    offer.currentVersion = config.currentVersion;
    offer.date = feed.value(u"pub_date").toString();
    offer.body = feed.value(u"notes").toString();
    offer.url = url;
    offer.signature = signature.toUtf8();
    offer.raw = feed;
    return offer;
}

// The installer and the network manager are kept by reference and must outlive the updater and its
// running tasks.
Updater::Updater(UpdaterConfig config, SelfInstall& install, QNetworkAccessManager& network)
    : config_(std::move(config))
    , install_(install)
    , network_(network) {}

QCoro::Task<std::optional<UpdateOffer>> Updater::check() {
    if (!isAllowedUpdateUrl(config_.feed))
        throw UpdateError(
            QStringLiteral("The update feed's address is not a secure (https) address"));
    // Checked before any request, so no update is offered that download() would then refuse for
    // want of a key.
    if (!MinisignPublicKey::parse(config_.publicKey))
        throw UpdateError(QStringLiteral("No valid update key is configured"));
    // The copy lives in the coroutine's frame, so nothing after the wait reads the Updater's
    // members.
    const UpdaterConfig config = config_;
    ReplyPtr reply(network_.get(updateRequest(config.feed, config)));
    guardRedirects(reply.get());
    // The size is checked as data arrives, so the limit also holds when the server announces no
    // length.
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(),
                     [raw = reply.get()](qint64 received, qint64) {
                         if (received > kMaxFeedBytes)
                             raw->abort();
                     });
    co_await reply.get();
    const int status = statusOf(reply.get());
    if (status == 204)
        co_return std::nullopt;
    // The order decides the message. Status 0 with an error means no answer came at all. Next
    // comes a status outside 2xx, for which Qt often sets an error too, but the number says more.
    // An error that remains with a 2xx status means the body could not be read.
    if (reply->error() != QNetworkReply::NoError && status == 0)
        throw UpdateError(
            networkFailure(reply.get(), QStringLiteral("The update feed is unreachable")));
    if (status < 200 || status > 299)
        throw UpdateError(QStringLiteral("The update feed answered with status %1").arg(status));
    if (reply->error() != QNetworkReply::NoError)
        throw UpdateError(
            networkFailure(reply.get(), QStringLiteral("The update feed could not be read")));
    co_return readUpdateFeed(reply->readAll(), config);
}

// Both parameters are taken by value because they are needed after the coroutine has suspended,
// when a caller's objects could be gone.
QCoro::Task<QString> Updater::download(UpdateOffer offer, Progress progress) {
    const std::optional<MinisignPublicKey> key = MinisignPublicKey::parse(config_.publicKey);
    if (!key)
        throw UpdateError(QStringLiteral("No valid update key is configured"));
    if (!isAllowedUpdateUrl(offer.url))
        throw UpdateError(QStringLiteral("The update's address is not a secure (https) address"));
    const QString directory = install_.downloadDirectory();
    if (directory.isEmpty() || !QDir().mkpath(directory))
        throw UpdateError(QStringLiteral("There is no place to download the update to"));
    // What an interrupted download left behind (one runs at a time).
    QDir downloads(directory);
    // The pattern must keep matching the name built below, or leftovers pile up. It would also
    // match the file of a download still in progress, so two must not overlap.
    for (const QString& stale :
         downloads.entryList({QStringLiteral("zefo-*.download")}, QDir::Files))
        downloads.remove(stale);
    const QString path = QDir(directory).filePath(
        QStringLiteral("zefo-%1-%2.download")
            .arg(offer.version, QString::number(QRandomGenerator::system()->generate(), 36)));
    // Shared between this coroutine and the readyRead handler, which writes to it while the
    // coroutine waits.
    auto file = std::make_shared<QFile>(path);
    if (!file->open(QIODevice::WriteOnly))
        throw UpdateError(
            QStringLiteral("The update cannot be saved: %1").arg(file->errorString()));
    auto discard = [file] {
        file->close();
        file->remove();
    };

    ReplyPtr reply(network_.get(updateRequest(offer.url, config_)));
    guardRedirects(reply.get());
    // What the handler tells the coroutine. The handler cannot usefully throw through Qt's signal,
    // so it records a problem and aborts, and the coroutine throws after the wait.
    struct Transfer {
        bool started = false;
        std::optional<qint64> announced;
        qint64 received = 0;
        QString problem;
    };
    auto transfer = std::make_shared<Transfer>();
    QNetworkReply* raw = reply.get();
    QObject::connect(raw, &QNetworkReply::readyRead, raw, [raw, file, transfer, progress] {
        const int status = statusOf(raw);
        // The body of an error page must not end up in the file, so it is read and dropped. The
        // same goes for data arriving after a problem was recorded.
        if (status < 200 || status > 299 || !transfer->problem.isEmpty()) {
            raw->readAll();
            return;
        }
        // exchange() returns the old value, so this block runs for the first accepted data only;
        // the headers have arrived by then.
        if (!std::exchange(transfer->started, true)) {
            const QVariant length = raw->header(QNetworkRequest::ContentLengthHeader);
            if (length.isValid() && length.toLongLong() >= 0)
                transfer->announced = length.toLongLong();
            progress({DownloadEvent::Kind::Started, transfer->announced, 0});
        }
        const QByteArray chunk = raw->readAll();
        if (chunk.isEmpty())
            return;
        // Counted before writing, so the chunk that crosses the limit is never written.
        transfer->received += chunk.size();
        if (transfer->received > kMaxDownloadBytes) {
            transfer->problem = QStringLiteral("The update download is too large");
            raw->abort();
            return;
        }
        if (file->write(chunk) != chunk.size()) {
            transfer->problem =
                QStringLiteral("The update cannot be saved: %1").arg(file->errorString());
            raw->abort();
            return;
        }
        progress({DownloadEvent::Kind::Progress, std::nullopt, chunk.size()});
    });
    co_await raw;

    // The first cause found is kept. A problem from the handler comes first, since its abort()
    // also leaves a network error that would hide the real reason. The length is compared last:
    // 500 bytes received of 1000 announced is reported as cut short.
    const int status = statusOf(raw);
    QString problem = transfer->problem;
    if (problem.isEmpty() && status != 0 && (status < 200 || status > 299))
        problem = QStringLiteral("The update download answered with status %1").arg(status);
    if (problem.isEmpty() && raw->error() != QNetworkReply::NoError)
        problem = networkFailure(raw, QStringLiteral("The update download failed"));
    if (problem.isEmpty() && transfer->announced && *transfer->announced != transfer->received)
        problem = QStringLiteral("The update download was cut short (%1 of %2 bytes)")
                      .arg(transfer->received)
                      .arg(*transfer->announced);
    // QFile buffers writes, so a full disk may show only at this flush.
    if (problem.isEmpty() && !file->flush())
        problem = QStringLiteral("The update cannot be saved: %1").arg(file->errorString());
    if (!problem.isEmpty()) {
        discard();
        throw UpdateError(problem);
    }
    // An empty body never reaches the handler's Started report, so it is sent here to keep Started
    // ahead of Finished.
    if (!transfer->started)
        progress({DownloadEvent::Kind::Started, transfer->announced, 0});
    file->close();
    // Finished means that the bytes are saved; the signature is still unchecked and can yet fail.
    progress({DownloadEvent::Kind::Finished, std::nullopt, 0});

    // Hashing a large file takes a moment: off the main thread. The future is made outside
    // the awaited expression: g++ 12 does not keep such temporaries alive across it.
    QFuture<QString> verifying = QtConcurrent::run([key = *key, signature = offer.signature, path] {
        return verifyMinisignFile(key, signature, path);
    });
    const QString mismatch = co_await verifying;
    // The file is removed before throwing, so a path is returned only for a file that verified.
    if (!mismatch.isEmpty()) {
        QFile::remove(path);
        throw UpdateError(mismatch);
    }
    co_return path;
}

// Does not check the signature again, so the path must come from download(). The worker gets a
// plain pointer to the installer and copies of the texts, and does not need the Updater itself.
QCoro::Task<> Updater::install(QString path, QString version) {
    SelfInstall* install = &install_;
    QFuture<QString> installing =
        QtConcurrent::run([install, path, version] { return install->install(path, version); });
    const QString problem = co_await installing;
#if !defined(Q_OS_WIN)
    // Unpacked or refused, the archive is done with (a Windows installer is still running).
    QFile::remove(path);
#endif
    // Thrown only after the removal above, so a refused archive does not stay behind.
    if (!problem.isEmpty())
        throw UpdateError(problem);
}

} // namespace zefo::host
