#pragma once

#include "ApiAddresses.h"

#include <QCoro/QCoroTask>
#include <QJsonValue>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <chrono>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

namespace zefo {

struct RequestOptions {
    QString method = QStringLiteral("GET");
    std::optional<QJsonValue> body; // present (even JSON null) → sent as JSON
    QString token;                  // non-empty → bearer header and the access-changed broadcast
    QMap<QString, QString> headers; // applied first; the two above win on a clash
    bool keepalive = false;         // finishes even while the program is quitting
};

// Every conversation with the service goes through here. Non-success statuses become
// ApiError; transport and JSON syntax failures pass through as their own errors.
class ApiClient : public QObject {
    Q_OBJECT
public:
    ApiClient(ApiAddresses addresses, QNetworkAccessManager* network, QObject* parent = nullptr);

    const ApiAddresses& addresses() const { return addresses_; }
    QNetworkAccessManager* network() const { return network_; }

    // The parsed JSON reply, or null for an empty body.
    QCoro::Task<QJsonValue> apiRequest(QString path, RequestOptions options = {});
    // The body of a success reply as it came, for callers that read a long reply straight
    // from its text; every other outcome is that of apiRequest.
    QCoro::Task<QByteArray> apiRequestBody(QString path, RequestOptions options = {});

    // Waits (spinning a local event loop) until every keepalive request has finished or the
    // limit has passed. Called once the event loop has ended, before the process exits.
    void finishKeepaliveRequests(std::chrono::milliseconds limit);
    int pendingKeepaliveRequests() const { return int(keepalive_.size()); }

Q_SIGNALS:
    // The service refused the signed-in account (401, or 403 pending/banned). Delivered
    // synchronously, before the ApiError reaches the caller.
    void accessChanged();

private:
    struct Reply {
        int status;
        QByteArray body;
    };
    // Sends the request and waits for the whole reply; TransportError when none came.
    QCoro::Task<Reply> exchange(const QString& path, const RequestOptions& options);
    // The failure of a non-success reply: broadcasts a refused account, throws ApiError.
    [[noreturn]] void raiseFailure(const QString& path, int status, const QJsonValue& value,
                                   bool withToken);

    ApiAddresses addresses_;
    QNetworkAccessManager* network_;
    QSet<QNetworkReply*> keepalive_;
};

} // namespace zefo
