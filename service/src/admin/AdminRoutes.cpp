/*
 * Puts the admin route groups on one server, handing each the same context.
 */
#include "admin/AdminRoutes.h"

#include "admin/AdminOverview.h"
#include "admin/AdminUsers.h"
#include "admin/Audit.h"
#include "admin/Jobs.h"

void registerAdminRoutes(QHttpServer& server, ServiceContext& context) {
    registerAdminOverviewRoutes(server, context);
    registerAdminUserRoutes(server, context);
    registerJobRoutes(server, context);
    registerAuditRoutes(server, context);
}
