#pragma once

// Entry points of the music half of the service (catalogue, media, library, player, wave, …).
// main.cpp calls them in this order: createMusicSchema, seedMusic (only for a fresh database,
// after the accounts exist), registerMusicRoutes.

class QHttpServer;
class QSqlDatabase;
class ServiceContext;

bool createMusicSchema(const QSqlDatabase& db);
void seedMusic(ServiceContext& context);
void registerMusicRoutes(QHttpServer& server, ServiceContext& context);
