#include "music/Music.h"

bool createMusicSchema(const QSqlDatabase&)
{
    return true;
}

void seedMusic(ServiceContext&) {}

void registerMusicRoutes(QHttpServer&, ServiceContext&) {}
