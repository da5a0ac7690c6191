/*
 * Adds the session token to requests and passes them on to ApiClient. The JSON calls and the raw
 * body call all build their RequestOptions in options(), which asks the token source anew each
 * time. The functions here are not coroutines themselves: they return the client's task directly.
 */
#include "ServiceAccess.h"

#include "api/ApiClient.h"

#include <QUrl>

namespace zefo {

ServiceAccess::ServiceAccess(ApiClient& api, TokenSource token)
    : api_(api)
    , token_(std::move(token)) {}

const ApiAddresses& ServiceAccess::addresses() const {
    return api_.addresses();
}

QCoro::Task<QJsonValue> ServiceAccess::get(QString path) const {
    return send(QStringLiteral("GET"), std::move(path));
}

QCoro::Task<QJsonValue> ServiceAccess::send(QString method, QString path,
                                            std::optional<QJsonValue> body) const {
    return api_.apiRequest(std::move(path), options(std::move(method), std::move(body)));
}

QCoro::Task<QJsonValue> ServiceAccess::sendKeepalive(QString method, QString path,
                                                     QJsonValue body) const {
    // sendKeepalive differs from send only in this flag, which makes ApiClient track the reply
    // until it finishes.
    RequestOptions request = options(std::move(method), std::move(body));
    request.keepalive = true;
    return api_.apiRequest(std::move(path), std::move(request));
}

QCoro::Task<QByteArray> ServiceAccess::getBody(QString path) const {
    return api_.apiRequestBody(std::move(path), options(QStringLiteral("GET"), std::nullopt));
}

RequestOptions ServiceAccess::options(QString method, std::optional<QJsonValue> body) const {
    RequestOptions options;
    options.method = std::move(method);
    options.body = std::move(body);
    // Read when the call is made, so a later sign-in or sign-out does not alter a request already
    // under way.
    options.token = token();
    return options;
}

// Qt leaves letters, digits and - . _ ~ alone by itself, so only the other five characters are
// listed as exceptions. "a b/c" gives "a%20b%2Fc".
QString encodeComponent(const QString& text) {
    // The unreserved set of a URI component: letters, digits and - _ . ! ~ * ' ( )
    return QString::fromLatin1(QUrl::toPercentEncoding(text, QByteArrayLiteral("!*'()")));
}

} // namespace zefo
