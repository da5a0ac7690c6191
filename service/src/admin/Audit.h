#pragma once

#include <QJsonObject>
#include <QString>

class QHttpServer;
class ServiceContext;
struct User;

// Records an administrator's action: action is a dotted name ("user.role", "user.status",
// "user.delete", "access.mode", "job.retry", "job.cancel"); details may hold "from" and "to".
void logAdminAction(ServiceContext& context, const User& admin, const QString& action,
                    const QString& targetLabel, const QJsonObject& details = {});

// GET /admin/audit with page and limit, newest first.
void registerAuditRoutes(QHttpServer& server, ServiceContext& context);
