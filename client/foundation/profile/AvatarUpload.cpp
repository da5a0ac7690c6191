/*
 * Uploads a photo file as a multipart POST and turns the reply into a JSON value or an exception.
 * The file is streamed rather than loaded first, so the code is mostly about lifetimes: the file
 * becomes a child of the form, the form a child of the reply, and the reply is deleted later. A
 * failure leaves through the awaited task, as TransportError when the file cannot be opened or no
 * status came, and as the replyError() result when the status is outside 200 to 299.
 */
#include "AvatarUpload.h"

#include "api/ApiAddresses.h"
#include "api/ApiError.h"
#include "api/JsonText.h"

#include <QCoro/QCoroNetworkReply>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QMimeDatabase>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <memory>

namespace zefo {

namespace {

const QString kAvatarPath = QStringLiteral("/user/avatar");

// Quotes a file name for the part's header; the service only keeps the bytes, so anything
// that could break the header is dropped rather than escaped.
QByteArray quotedFileName(const QString& path) {
    // The directory part is left out. A file called my"cat".png is sent as "mycat.png", and a name
    // made only of dropped characters becomes "photo".
    QByteArray name = QFileInfo(path).fileName().toUtf8();
    name.replace('"', "").replace('\r', "").replace('\n', "").replace('\\', "");
    return '"' + (name.isEmpty() ? QByteArrayLiteral("photo") : name) + '"';
}

} // namespace

// The token and the path are taken by value because the coroutine outlives the caller's
// expression; the network and the addresses are references and must outlive the call.
QCoro::Task<QJsonValue> uploadAvatar(QNetworkAccessManager& network, const ApiAddresses& addresses,
                                     QString token, QString filePath) {
    auto file = std::make_unique<QFile>(filePath);
    if (!file->open(QIODevice::ReadOnly))
        throw TransportError(file->errorString());

    auto form = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QByteArrayLiteral("form-data; name=\"file\"; filename=") +
                       quotedFileName(filePath));
    part.setHeader(QNetworkRequest::ContentTypeHeader,
                   QMimeDatabase().mimeTypeForFile(filePath).name());
    // setBodyDevice() does not take ownership and the file is read while the request is being
    // sent, so the file must live as long as the form.
    part.setBodyDevice(file.get());
    file.release()->setParent(form.get());
    form->append(part);

    QNetworkRequest request(QUrl(addresses.apiUrl(kAvatarPath)));
    if (!token.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    QNetworkReply* reply = network.post(request, form.get());
    // The form must outlive the transfer. As a child of the reply it goes with it, and takes the
    // file along.
    form.release()->setParent(reply);
    co_await qCoro(reply).waitForFinished();
    // Scheduled before the checks below so that the paths that throw also free the reply. It stays
    // readable here, as nothing after this suspends.
    reply->deleteLater();

    // The attribute is invalid when no HTTP response arrived; a 404 has a status and is handled
    // below as a refusal.
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        throw TransportError(reply->errorString());
    const QJsonValue value = parseReplyBody(reply->readAll());
    if (status.toInt() < 200 || status.toInt() > 299)
        throw replyError(kAvatarPath, status.toInt(), value);
    co_return value;
}

} // namespace zefo
