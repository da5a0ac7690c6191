#pragma once

class QHttpServer;
class ServiceContext;

// /auth/login, /auth/me, the Telegram sign-ins, the browser hand-off and their web pages.
void registerAccountRoutes(QHttpServer& server, ServiceContext& context);
