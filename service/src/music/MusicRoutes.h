#pragma once

#include "core/ServiceContext.h"
#include "music/MusicContext.h"

#include <QHttpServer>

namespace music {

class ConnectHub;

// Route handlers of admitted users: fn(user, request) and fn(user, id, request).
template <typename Fn> auto forUser(MusicContext& music, Fn fn) {
    return [&music, fn](const QHttpServerRequest& request) -> QHttpServerResponse {
        auto user = music.service.authenticate(request);
        if (!user)
            return user.refusal();
        return fn(*user, request);
    };
}

template <typename Fn> auto forUserAndId(MusicContext& music, Fn fn) {
    return
        [&music, fn](const QString& id, const QHttpServerRequest& request) -> QHttpServerResponse {
            auto user = music.service.authenticate(request);
            if (!user)
                return user.refusal();
            return fn(*user, id, request);
        };
}

// {"items": list}
QHttpServerResponse itemsReply(const QJsonArray& items);

void registerLibraryRoutes(QHttpServer& server, MusicContext& music);
void registerCatalogRoutes(QHttpServer& server, MusicContext& music);
void registerYtMusicRoutes(QHttpServer& server, MusicContext& music);
void registerMediaRoutes(QHttpServer& server, MusicContext& music);
void registerLyricsRoutes(QHttpServer& server, MusicContext& music);
void registerPlayerRoutes(QHttpServer& server, MusicContext& music, ConnectHub& hub);
void registerWaveRoutes(QHttpServer& server, MusicContext& music);
void registerSearchRoutes(QHttpServer& server, MusicContext& music);

} // namespace music

namespace music {

// Catalogue tracks whose title, artist and album together hold every word of `query`.
QList<TrackRow> searchCatalogueTracks(MusicContext& music, const QString& query, int limit);
// LIKE pattern "%text%" with the wildcard characters of `text` escaped by "\".
QString containsPattern(const QString& text);

} // namespace music
