#pragma once

class QHttpServer;
class ServiceContext;

// The browser hand-off: /auth/app/handoff (signed-in web page → one-time code bound to a
// challenge), /auth/app/redeem (code + verifier → sign-in) and the /app-login page.
void registerHandoffRoutes(QHttpServer& server, ServiceContext& context);
