#pragma once

class QHttpServer;
class ServiceContext;

// The user directory: /admin/users (filters, pages), /admin/users/{id}/details, PUT and DELETE
// /admin/users/{id}.
void registerAdminUserRoutes(QHttpServer& server, ServiceContext& context);
