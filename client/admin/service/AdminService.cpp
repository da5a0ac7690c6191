/*
 * Maps each console operation to one API request and passes JSON answers to the adminReply
 * functions, which turn them into records. Reads send just the token; writes also set a method
 * and, except for delete, a JSON body. Nothing is caught here, so an exception from a request or a
 * parser reaches the awaiting section, which turns it into its error text. The methods store
 * nothing between calls.
 */
#include "AdminService.h"

#include "api/ApiClient.h"

#include <QJsonObject>
#include <QUrl>

namespace zefo {

namespace {

// The id is percent-encoded so that it stays one path segment: "a/b" becomes "a%2Fb". The encoded
// bytes are plain ASCII, so fromLatin1() loses nothing.
QString userPath(const QString& id) {
    return QStringLiteral("/admin/users/") + QString::fromLatin1(QUrl::toPercentEncoding(id));
}

// Leaves the method at the default of RequestOptions, which is what the reads use.
RequestOptions withToken(const QString& token) {
    RequestOptions options;
    options.token = token;
    return options;
}

RequestOptions sending(const QString& method, const QJsonObject& body, const QString& token) {
    RequestOptions options = withToken(token);
    options.method = method;
    options.body = body;
    return options;
}

} // namespace

// Parameters here are taken by value because a coroutine outlives the call that starts it; a
// reference could dangle after the first suspension.
QCoro::Task<AdminOverview> AdminService::overview(QString token) {
    const QJsonValue reply =
        co_await api_.apiRequest(QStringLiteral("/admin/overview"), withToken(token));
    co_return adminReply::overview(reply);
}

// Sends no token: this status can be asked for without signing in.
QCoro::Task<QList<ServiceHealth>> AdminService::services() {
    const QJsonValue reply = co_await api_.apiRequest(QStringLiteral("/status/services"));
    co_return adminReply::services(reply);
}

// Empty query, status or role strings stand for "no filter"; sections turn their "all" into that
// before calling.
QCoro::Task<Paged<AdminUser>> AdminService::users(QString token, UserQuery query) {
    const QString path =
        withQuery(QStringLiteral("/admin/users"), {{QStringLiteral("query"), query.query},
                                                   {QStringLiteral("status"), query.status},
                                                   {QStringLiteral("role"), query.role},
                                                   {QStringLiteral("page"), query.page},
                                                   {QStringLiteral("limit"), query.limit}});
    const QJsonValue reply = co_await api_.apiRequest(path, withToken(token));
    co_return adminReply::userPage(reply);
}

QCoro::Task<UserDetails> AdminService::details(QString token, QString userId) {
    const QJsonValue reply =
        co_await api_.apiRequest(userPath(userId) + QStringLiteral("/details"), withToken(token));
    co_return adminReply::details(reply);
}

// `field` becomes the body's only key: "role" with "admin" sends {"role": "admin"}, so one call
// changes one property.
QCoro::Task<> AdminService::changeUser(QString token, QString userId, QString field,
                                       QString value) {
    // Built outside the awaited expression: g++ 12 cannot keep braced lists alive across it.
    const RequestOptions options =
        sending(QStringLiteral("PUT"), QJsonObject{{field, value}}, token);
    // The answer's content is not used: returning means success, and a failure arrives as an
    // exception.
    co_await api_.apiRequest(userPath(userId), options);
}

QCoro::Task<> AdminService::deleteUser(QString token, QString userId) {
    RequestOptions options = withToken(token);
    // Set by hand because sending() would attach a body as well.
    options.method = QStringLiteral("DELETE");
    co_await api_.apiRequest(userPath(userId), options);
}

QCoro::Task<QString> AdminService::accessMode(QString token) {
    const QJsonValue reply =
        co_await api_.apiRequest(QStringLiteral("/admin/access"), withToken(token));
    co_return adminReply::accessMode(reply);
}

// Returns the mode read from the answer rather than the one asked for, so the caller can show what
// the service really holds.
QCoro::Task<QString> AdminService::setAccessMode(QString token, QString mode) {
    const RequestOptions options =
        sending(QStringLiteral("PUT"), QJsonObject{{QStringLiteral("mode"), mode}}, token);
    const QJsonValue reply = co_await api_.apiRequest(QStringLiteral("/admin/access"), options);
    co_return adminReply::accessMode(reply);
}

QCoro::Task<Paged<AdminJob>> AdminService::jobs(QString token, QString status, int page,
                                                int limit) {
    // The path is finished before the await, so no braced list has to live across the suspension.
    const QString path =
        withQuery(QStringLiteral("/admin/jobs"), {{QStringLiteral("status"), status},
                                                  {QStringLiteral("page"), page},
                                                  {QStringLiteral("limit"), limit}});
    const QJsonValue reply = co_await api_.apiRequest(path, withToken(token));
    co_return adminReply::jobPage(reply);
}

// The action is the last path segment, so "retry" on job "7" posts to /admin/jobs/7/retry. It is
// inserted as it stands and must be a plain word, as the two that JobsSection passes are.
QCoro::Task<AdminJob> AdminService::actOnJob(QString token, QString jobId, QString action) {
    const QString path = QStringLiteral("/admin/jobs/") +
                         QString::fromLatin1(QUrl::toPercentEncoding(jobId)) + QLatin1Char('/') +
                         action;
    // The path already says everything, so the body is an empty object.
    const RequestOptions options = sending(QStringLiteral("POST"), QJsonObject(), token);
    const QJsonValue reply = co_await api_.apiRequest(path, options);
    // The job as it stands after the action, which lets the caller replace a single line without
    // loading the page again.
    co_return adminReply::job(reply);
}

// Takes no filter; pages count from 1, as AuditSection clamps them.
QCoro::Task<Paged<AuditEntry>> AdminService::audit(QString token, int page, int limit) {
    const QString path =
        withQuery(QStringLiteral("/admin/audit"),
                  {{QStringLiteral("page"), page}, {QStringLiteral("limit"), limit}});
    const QJsonValue reply = co_await api_.apiRequest(path, withToken(token));
    co_return adminReply::auditPage(reply);
}

} // namespace zefo
