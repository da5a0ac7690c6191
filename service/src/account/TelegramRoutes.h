#pragma once

class QHttpServer;
class ServiceContext;

// /auth/telegram/config, /auth/telegram/login (widget), the bot sign-in (/auth/telegram/bot/start
// and /poll) and the simulated bot chat (/telegram/bot) whose button confirms a bot code.
void registerTelegramRoutes(QHttpServer& server, ServiceContext& context);
