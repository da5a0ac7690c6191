/*
 * Appends a row to the audit table for each logged action and serves those rows to admins in
 * pages. A row holds the admin's name and the target's label as text, so the page is built from
 * this one table without looking up either. Details are stored as compact JSON text and parsed
 * back into an object on reading.
 */
#include "admin/Audit.h"

#include "admin/Paging.h"
#include "core/ServiceContext.h"
#include "core/Sql.h"

#include <QHttpServer>
#include <QJsonDocument>
#include <QSqlQuery>

void logAdminAction(ServiceContext& context, const User& admin, const QString& action,
                    const QString& targetLabel, const QJsonObject& details) {
    // Details left out by the caller are stored as {}.
    sqlRun(context.db(),
           QStringLiteral(
               "INSERT INTO audit (admin_id, admin_username, action, target_label, details, "
               "created_at) VALUES (?, ?, ?, ?, ?, ?)"),
           {admin.id, admin.username, action, nullIfEmpty(targetLabel),
            QString::fromUtf8(QJsonDocument(details).toJson(QJsonDocument::Compact)),
            ServiceContext::now()});
}

namespace {

QHttpServerResponse auditPage(ServiceContext& context, const QHttpServerRequest& request) {
    auto paging = readAdminPaging(context, request);
    if (!paging)
        return paging.refusal();
    // Ordering by id rather than created_at leaves no ties between entries made in the same
    // second.
    QSqlQuery query = sqlRun(
        context.db(),
        QStringLiteral("SELECT id, admin_username, action, target_label, details, created_at "
                       "FROM audit ORDER BY id DESC LIMIT ? OFFSET ?"),
        {paging->limit, paging->offset()});
    QJsonArray items;
    while (query.next()) {
        // Stored details that do not parse as a JSON object come out as an empty object, so the
        // field keeps one type.
        items.append(QJsonObject{
            {"id", QString::number(query.value(0).toLongLong())},
            {"admin_username", query.value(1).toString()},
            {"action", query.value(2).toString()},
            {"target_label",
             query.value(3).isNull() ? QJsonValue() : QJsonValue(query.value(3).toString())},
            {"details", QJsonDocument::fromJson(query.value(4).toByteArray()).object()},
            {"created_at", query.value(5).toLongLong()},
        });
    }
    const qint64 total =
        sqlValue(context.db(), QStringLiteral("SELECT COUNT(*) FROM audit")).toLongLong();
    return jsonReply(paging->reply(items, total));
}

} // namespace

void registerAuditRoutes(QHttpServer& server, ServiceContext& context) {
    server.route(
        QStringLiteral("/admin/audit"), QHttpServerRequest::Method::Get,
        [&context](const QHttpServerRequest& request) { return auditPage(context, request); });
}
