/*
 * Turns the query parameters of list requests into checked values or a refusal, and shapes the
 * reply that goes with a page.
 */
#include "admin/Paging.h"

#include "core/Http.h"
#include "core/ServiceContext.h"

QJsonObject Paging::reply(const QJsonArray& items, qint64 total) const {
    return QJsonObject{{"items", items}, {"total", total}, {"page", page}, {"limit", limit}};
}

Result<Paging> readPaging(const QHttpServerRequest& request) {
    // The upper bounds on page and limit keep offset() within int: 999999 * 200 is just under 200
    // million.
    auto page = queryInt(request, QStringLiteral("page"), 1, 1, 1000000);
    if (!page)
        return page.refusal();
    auto limit = queryInt(request, QStringLiteral("limit"), 50, 1, 200);
    if (!limit)
        return limit.refusal();
    return Paging{*page, *limit};
}

Result<QString> readChoice(const QHttpServerRequest& request, const QString& key,
                           const QStringList& allowed) {
    const QString value = queryText(request, key, 40);
    // The empty text switches the filter off in the list queries that bind it.
    if (value.isEmpty() || value == QLatin1String("all"))
        return QString();
    if (!allowed.contains(value)) {
        return badRequest(QStringLiteral("Parameter \"%1\" must be one of: %2")
                              .arg(key, allowed.join(QStringLiteral(", "))));
    }
    return value;
}

Result<Paging> readAdminPaging(ServiceContext& context, const QHttpServerRequest& request) {
    // Authentication comes first, so a caller without admin rights gets that refusal even when
    // page is wrong too.
    auto admin = context.authenticate(request, Admission::Admin);
    if (!admin)
        return admin.refusal();
    return readPaging(request);
}
