#pragma once

#include "core/Result.h"

#include <QHttpServerRequest>
#include <QJsonArray>
#include <QJsonObject>

// ?page= (from 1) and ?limit= (1..200, default 50) of a list request.
struct Paging {
    int page = 1;
    int limit = 50;
    int offset() const { return (page - 1) * limit; }
    // {items, total, page, limit}
    QJsonObject reply(const QJsonArray& items, qint64 total) const;
};

Result<Paging> readPaging(const QHttpServerRequest& request);

class ServiceContext;
// The paging of an admin list: refuses callers who are not admins (401/403), then reads it.
Result<Paging> readAdminPaging(ServiceContext& context, const QHttpServerRequest& request);

// A filter value that must be one of `allowed` (or absent / "all", giving an empty text).
Result<QString> readChoice(const QHttpServerRequest& request, const QString& key,
                           const QStringList& allowed);
