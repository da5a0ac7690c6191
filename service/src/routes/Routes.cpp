/*
 * Gathers the seeding and the route registration of the account, profile, update and admin parts
 * behind two calls that pass one shared ServiceContext to each.
 */
#include "routes/Routes.h"

#include "account/AccountRoutes.h"
#include "account/AccountSeed.h"
#include "admin/AdminRoutes.h"
#include "admin/Jobs.h"
#include "profile/ProfileRoutes.h"
#include "updates/UpdateRoutes.h"

void seedCore(ServiceContext& context) {
    seedAccounts(context);
    seedJobs(context);
}

void registerCoreRoutes(QHttpServer& server, ServiceContext& context) {
    registerAccountRoutes(server, context);
    registerProfileRoutes(server, context);
    registerUpdateRoutes(server, context);
    registerAdminRoutes(server, context);
}
