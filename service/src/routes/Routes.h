#pragma once

// The account and administration half of the service: sign-in, profile, admin, status,
// update feed and the web pages.

class QHttpServer;
class ServiceContext;

// Demo accounts, generated users, access mode and jobs of a fresh database.
void seedCore(ServiceContext& context);
void registerCoreRoutes(QHttpServer& server, ServiceContext& context);
