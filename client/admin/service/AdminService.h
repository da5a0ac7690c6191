#pragma once

#include "records/AdminRecords.h"

#include <QCoro/QCoroTask>
#include <QString>

namespace zefo {

class ApiClient;

// The service's administration calls. Every call but the service status carries the token;
// failures are thrown (ApiError, transport and reply-shape errors) for the caller to show.
class AdminService {
public:
    explicit AdminService(ApiClient& api)
        : api_(api) {}

    struct UserQuery {
        QString query;  // left out when empty
        QString status; // left out when empty
        QString role;   // left out when empty
        int page = 1;
        int limit = 50;
    };

    QCoro::Task<AdminOverview> overview(QString token);
    QCoro::Task<QList<ServiceHealth>> services();
    QCoro::Task<Paged<AdminUser>> users(QString token, UserQuery query);
    QCoro::Task<UserDetails> details(QString token, QString userId);
    // {status} or {role}: `field` is "status" or "role".
    QCoro::Task<> changeUser(QString token, QString userId, QString field, QString value);
    QCoro::Task<> deleteUser(QString token, QString userId);
    QCoro::Task<QString> accessMode(QString token);
    QCoro::Task<QString> setAccessMode(QString token, QString mode);
    QCoro::Task<Paged<AdminJob>> jobs(QString token, QString status, int page, int limit);
    // "retry" or "cancel"; the job as it now is.
    QCoro::Task<AdminJob> actOnJob(QString token, QString jobId, QString action);
    QCoro::Task<Paged<AuditEntry>> audit(QString token, int page, int limit);

private:
    ApiClient& api_;
};

} // namespace zefo
