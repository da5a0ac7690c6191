/*
 * Sends HTTP requests and turns their outcome into a value or an exception. Both public request
 * calls go through exchange(), which sets the headers, waits for the reply and returns status and
 * body; any status outside 200 to 299 then ends in raiseFailure(). Replies marked keepalive are
 * also kept in a set until they finish, and finishKeepaliveRequests() waits on that set for a
 * limited time.
 */
#include "ApiClient.h"

#include "ApiError.h"
#include "JsonText.h"

#include <QCoro/QCoroNetworkReply>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

namespace zefo {

namespace {

// A 401 always counts, a 403 only with one of the two account codes, so an ordinary forbidden
// action does not signal a change of access.
bool refusesAccount(int status, const QJsonValue& value) {
    if (status == 401)
        return true;
    if (status != 403)
        return false;
    const QString code = value.toObject().value(QStringLiteral("error")).toString();
    return code == QStringLiteral("account_pending") || code == QStringLiteral("account_banned");
}

bool isSuccess(int status) {
    return status >= 200 && status <= 299;
}

} // namespace

ApiClient::ApiClient(ApiAddresses addresses, QNetworkAccessManager* network, QObject* parent)
    : QObject(parent)
    , addresses_(std::move(addresses))
    , network_(network) {}

// Path and options are taken by value because exchange() holds references to them across its
// await.
QCoro::Task<QJsonValue> ApiClient::apiRequest(QString path, RequestOptions options) {
    const Reply reply = co_await exchange(path, options);
    // A body that is not JSON fails the call whatever the status.
    const QJsonValue value = parseReplyBody(reply.body);
    if (!isSuccess(reply.status))
        raiseFailure(path, reply.status, value, !options.token.isEmpty());
    co_return value;
}

QCoro::Task<QByteArray> ApiClient::apiRequestBody(QString path, RequestOptions options) {
    Reply reply = co_await exchange(path, options);
    // Only a failure body is parsed, since the error needs its content; a success body is returned
    // as it came.
    if (!isSuccess(reply.status))
        raiseFailure(path, reply.status, parseReplyBody(reply.body), !options.token.isEmpty());
    co_return std::move(reply.body);
}

QCoro::Task<ApiClient::Reply> ApiClient::exchange(const QString& path,
                                                  const RequestOptions& options) {
    QNetworkRequest request(QUrl(addresses_.apiUrl(path)));
    for (auto it = options.headers.cbegin(); it != options.headers.cend(); ++it)
        request.setRawHeader(it.key().toUtf8(), it.value().toUtf8());
    QByteArray payload;
    // Tests for presence, not content: a body holding JSON null is still sent. These headers are
    // set after the caller's own and replace any of the same name.
    if (options.body) {
        request.setRawHeader("Content-Type", "application/json");
        payload = toJsonText(*options.body);
    }
    if (!options.token.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + options.token.toUtf8());

    QNetworkReply* reply =
        options.body ? network_->sendCustomRequest(request, options.method.toLatin1(), payload)
                     : network_->sendCustomRequest(request, options.method.toLatin1());
    if (options.keepalive) {
        keepalive_.insert(reply);
        connect(reply, &QNetworkReply::finished, this, [this, reply] { keepalive_.remove(reply); });
    }
    co_await qCoro(reply).waitForFinished();
    // Deletion waits for the event loop, so the reply can still be read below.
    reply->deleteLater();

    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Without a status no HTTP answer arrived, as when the connection fails. A 404 has a status
    // and goes back to the caller as a Reply.
    if (!statusAttribute.isValid())
        throw TransportError(reply->errorString());
    co_return Reply{statusAttribute.toInt(), reply->readAll()};
}

void ApiClient::raiseFailure(const QString& path, int status, const QJsonValue& value,
                             bool withToken) {
    // A refusal says something about the session only if a token was sent. The signal goes out
    // before the throw, so directly connected listeners run before the caller sees the error.
    if (withToken && refusesAccount(status, value))
        Q_EMIT accessChanged();

    throw replyError(path, status, value);
}

void ApiClient::finishKeepaliveRequests(std::chrono::milliseconds limit) {
    if (keepalive_.isEmpty())
        return;
    // A local event loop blocks the caller while network events go on; it ends when the set is
    // empty or the limit has passed, whichever comes first.
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    deadline.start(limit);
    for (QNetworkReply* reply : std::as_const(keepalive_))
        connect(reply, &QNetworkReply::finished, &loop, [this, &loop] {
            if (keepalive_.isEmpty())
                loop.quit();
        });
    loop.exec();
}

} // namespace zefo
