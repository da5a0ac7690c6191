/*
 * Connects the music half to the service. One runtime object, owned by the server, holds the
 * context and the hub that the route groups work with. Separately, the service is given callbacks
 * that answer questions about a user's music from the database, so other parts can ask without
 * knowing the tables.
 */
#include "music/Music.h"

#include "core/ServiceContext.h"
#include "core/Sql.h"
#include "music/ConnectHub.h"
#include "music/CoverArt.h"
#include "music/MusicRoutes.h"

#include <QHttpServer>
#include <QSqlQuery>

namespace {

using namespace music;

// Owns the music routes' shared state for as long as the server lives.
class MusicRuntime : public QObject {
public:
    // Being a child of the server, the runtime is deleted with it and needs no other owner.
    MusicRuntime(QHttpServer& server, ServiceContext& service)
        : QObject(&server)
        , music(service)
        , hub(new ConnectHub(server, service)) {}
    // Route handlers keep references to this object, so it must stay in place while the server
    // runs.
    MusicContext music;
    ConnectHub* hub; // owned by the server
};

// Table and column names cannot be bound as SQL parameters, so they are pasted into the text and
// must be fixed names from the code. The user id is bound: "SELECT COUNT(*) FROM likes WHERE
// user_id = ?".
int countOf(ServiceContext& service, const QString& table, const QString& column, qint64 userId) {
    return sqlValue(service.db(),
                    QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, column),
                    {userId})
        .toInt();
}

// Each callback runs its query when called, so the answers follow the database. They hold the
// service by reference and must not outlive it.
void describeMusicFacts(ServiceContext& service) {
    service.music.likeCount = [&service](qint64 userId) {
        return countOf(service, QStringLiteral("likes"), QStringLiteral("user_id"), userId);
    };
    service.music.playlistCount = [&service](qint64 userId) {
        return countOf(service, QStringLiteral("playlists"), QStringLiteral("owner_id"), userId);
    };
    // Lists the most recently active device first. Values are read by position, so the indexes
    // below must follow the SELECT order.
    service.music.devices = [&service](qint64 userId) {
        QSqlQuery query = sqlRun(service.db(),
                                 QStringLiteral("SELECT device_id, device_name, device_type, "
                                                "last_active FROM player_devices WHERE user_id = ? "
                                                "ORDER BY last_active DESC"),
                                 {userId});
        QJsonArray devices;
        while (query.next()) {
            // Reads from the current row and keeps a database NULL as JSON null instead of an
            // empty string.
            auto text = [&](int column) {
                return query.value(column).isNull() ? QJsonValue()
                                                    : QJsonValue(query.value(column).toString());
            };
            devices.append(QJsonObject{{"device_id", query.value(0).toString()},
                                       {"device_name", text(1)},
                                       {"device_type", text(2)},
                                       {"last_active", query.value(3).toLongLong()}});
        }
        return devices;
    };
    service.music.artistImage = [&service](const QString& name) {
        const QVariant id =
            sqlValue(service.db(), QStringLiteral("SELECT id FROM artists WHERE name = ?"), {name});
        // No row means an invalid value and an empty result. An artist with id 7 gets the cover
        // drawn from seed "artist-7".
        return id.isValid()
                   ? service.origin() + coverPath(QStringLiteral("artist-") + id.toString())
                   : QString();
    };
}

} // namespace

void registerMusicRoutes(QHttpServer& server, ServiceContext& context) {
    // Created before any route is registered, since the handlers refer to its context.
    auto* runtime = new MusicRuntime(server, context);
    MusicContext& music = runtime->music;
    describeMusicFacts(context);
    registerLibraryRoutes(server, music);
    registerCatalogRoutes(server, music);
    registerYtMusicRoutes(server, music);
    registerMediaRoutes(server, music);
    registerLyricsRoutes(server, music);
    registerPlayerRoutes(server, music, *runtime->hub);
    registerWaveRoutes(server, music);
    registerSearchRoutes(server, music);
}
