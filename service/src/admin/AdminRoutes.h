#pragma once

class QHttpServer;
class ServiceContext;

// Everything under /admin plus /status/services.
void registerAdminRoutes(QHttpServer& server, ServiceContext& context);
