#pragma once

class QHttpServer;
class ServiceContext;

// /admin/overview, /admin/access (GET, PUT) and the public /status/services.
void registerAdminOverviewRoutes(QHttpServer& server, ServiceContext& context);
