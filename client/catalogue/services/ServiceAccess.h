#pragma once

#include <QCoro/QCoroTask>
#include <QJsonValue>
#include <QString>
#include <functional>
#include <optional>

namespace zefo {

class ApiClient;
struct RequestOptions;
class ApiAddresses;

// How the catalogue services reach the service: the request layer plus the session token
// of the moment (empty when signed out).
class ServiceAccess {
public:
    using TokenSource = std::function<QString()>;

    ServiceAccess(ApiClient& api, TokenSource token);

    QString token() const { return token_ ? token_() : QString(); }
    const ApiAddresses& addresses() const;

    QCoro::Task<QJsonValue> get(QString path) const;
    QCoro::Task<QJsonValue> send(QString method, QString path,
                                 std::optional<QJsonValue> body = std::nullopt) const;
    // The same call marked to finish even while the program quits: the caller need not wait,
    // and the client's shutdown lets it complete (bounded).
    QCoro::Task<QJsonValue> sendKeepalive(QString method, QString path, QJsonValue body) const;
    // A GET whose success body comes back unparsed, for replies read straight from their text.
    QCoro::Task<QByteArray> getBody(QString path) const;

private:
    RequestOptions options(QString method, std::optional<QJsonValue> body) const;

    ApiClient& api_;
    TokenSource token_;
};

// A path segment or query value percent-encoded as a URI component.
QString encodeComponent(const QString& text);

} // namespace zefo
