/*
 * Serves the player: play reports go to the listening history, and a device's queue is stored so
 * that another device of the same user can pick it up. A push is checked and rebuilt by
 * readSnapshot, then kept as one row per user and device; a pull reads the newest row of the other
 * devices. Live connections belong to the hub, for which these routes only issue tickets and hold
 * the socket path. Apart from that path, the routes run behind forUser and act for the
 * authenticated user.
 */
#include "core/Listens.h"
#include "core/Sql.h"
#include "music/ConnectHub.h"
#include "music/MusicRequest.h"
#include "music/MusicRoutes.h"

#include <QHttpServerResponder>
#include <QJsonDocument>
#include <QSqlQuery>
#include <QUrlQuery>

#include <cmath>

namespace music {

namespace {

constexpr qsizetype kSessionBodyLimit = 512 * 1024;
constexpr qsizetype kSessionQueueLimit = 500;

// Records one play. For a catalogue track the stored title, artist, album and length win over what
// the client sent; for other tracks the client's description is all there is and must name a title
// and an artist.
QHttpServerResponse playReport(MusicContext& music, const User& user,
                               const QHttpServerRequest& request) {
    auto body = readJsonObject(request);
    if (!body)
        return body.refusal();
    auto id = requireString(*body, QStringLiteral("track_id"), 300);
    if (!id)
        return id.refusal();
    // A catalogue track may come without a description. Absent and null both become an empty
    // object below, which readTrackFields accepts as empty texts and a length of 0.
    const QJsonValue trackValue = body->value(QStringLiteral("track"));
    if (!trackValue.isUndefined() && !trackValue.isNull() && !trackValue.isObject())
        return badRequest(QStringLiteral("Field \"track\" must be an object"));
    auto track = readTrackFields(trackValue.toObject(), QStringLiteral("duration"));
    if (!track)
        return track.refusal();

    // Starts from the client's values, which the catalogue row may then overwrite. `seconds` takes
    // the track's length rounded to whole seconds, so 180.5 becomes 181.
    Listen listen{user.id,
                  *id,
                  track->title,
                  track->artist,
                  track->album,
                  track->coverUrl,
                  std::lround(track->duration),
                  music.service.now()};
    // A colon marks an id from another source, such as "ytmusic:...", so the catalogue isn't
    // asked.
    const auto row = id->contains(QLatin1Char(':')) ? std::nullopt : music.catalogueTrack(*id);
    if (row) {
        listen.title = row->title;
        listen.artist = row->artist;
        listen.album = row->album;
        listen.seconds = row->duration;
        // Unlike the other fields, a cover sent by the client is kept and the album art only fills
        // a gap.
        if (listen.coverUrl.isEmpty())
            listen.coverUrl = music.coverUrl(QStringLiteral("album-") + row->albumId);
    }
    if (listen.title.isEmpty())
        return badRequest(QStringLiteral("Field \"track\" with a title is required"));
    // The type was checked by readTrackFields, so this catches an absent or null artist. An empty
    // text still passes.
    if (!row && !trackValue.toObject().value(QStringLiteral("artist")).isString()) {
        return badRequest(QStringLiteral(
            "Field \"track\" needs an \"artist\" for a track outside the catalogue"));
    }
    if (!recordListen(music.service.db(), listen))
        return storageFailed();
    return jsonReply(QJsonObject{{"recorded", true}});
}

// The snapshot as stored: only the known members, each checked.
Result<QJsonObject> readSnapshot(const QJsonObject& body) {
    auto deviceId = requireString(body, QStringLiteral("device_id"), 100);
    if (!deviceId)
        return deviceId.refusal();
    // Only the test is trimmed. The id is stored as sent, so "a" and " a" are two devices.
    if (deviceId->trimmed().isEmpty())
        return badRequest(QStringLiteral("Field \"device_id\" must not be empty"));
    auto name = optionalString(body, QStringLiteral("device_name"), 100);
    auto type = optionalString(body, QStringLiteral("device_type"), 100);
    auto context = optionalString(body, QStringLiteral("context"), 40);
    for (auto* field : {&name, &type, &context}) {
        if (!*field)
            return field->refusal();
    }
    const QJsonValue queueValue = body.value(QStringLiteral("queue"));
    // The queue is required but may be empty, and exactly 500 tracks still pass.
    if (!queueValue.isArray() || queueValue.toArray().size() > kSessionQueueLimit) {
        return badRequest(QStringLiteral("Field \"queue\" must be a list of at most %1 tracks")
                              .arg(kSessionQueueLimit));
    }
    QJsonArray queue;
    for (const QJsonValue& entry : queueValue.toArray()) {
        const QJsonObject track = entry.toObject();
        auto id = requireString(track, QStringLiteral("id"), 300);
        // toObject() turns a non-object into an empty object, so reading the id first is harmless
        // and both cases share one answer.
        if (!entry.isObject() || !id)
            return badRequest(QStringLiteral("Every queue entry needs a text \"id\""));
        auto fields = readTrackFields(track, QStringLiteral("duration_seconds"));
        if (!fields)
            return fields.refusal();
        // An absent title or artist is stored as an empty text, an absent album or cover as null.
        // The length is rounded, so 200.4 becomes 200.
        queue.append(QJsonObject{
            {"id", *id},
            {"title", fields->title},
            {"artist", fields->artist},
            {"album", fields->album.isNull() ? QJsonValue() : QJsonValue(fields->album)},
            {"cover_url", fields->coverUrl.isNull() ? QJsonValue() : QJsonValue(fields->coverUrl)},
            {"duration_seconds", std::round(fields->duration)},
        });
    }
    auto cursor = requireInteger(body, QStringLiteral("cursor"));
    if (!cursor)
        return cursor.refusal();
    // With three tracks the cursor may be 0, 1 or 2. An empty queue has nothing to point at and
    // accepts only 0.
    if (*cursor < 0 || (*cursor >= queue.size() && !queue.isEmpty()) ||
        (queue.isEmpty() && *cursor))
        return badRequest(QStringLiteral("Field \"cursor\" must point into the queue"));
    auto position = optionalNumber(body, QStringLiteral("position_seconds"), 0, 24 * 3600, 0);
    if (!position)
        return position.refusal();
    const QJsonValue playing = body.value(QStringLiteral("is_playing"));
    if (!playing.isBool())
        return badRequest(QStringLiteral("Field \"is_playing\" must be true or false"));
    return QJsonObject{
        {"device_id", *deviceId},
        {"device_name", name->isNull() ? QJsonValue() : QJsonValue(*name)},
        {"device_type", type->isNull() ? QJsonValue() : QJsonValue(*type)},
        {"queue", queue},
        {"cursor", *cursor},
        {"position_seconds", *position},
        {"is_playing", playing},
        {"context", context->isNull() ? QJsonValue() : QJsonValue(*context)},
    };
}

// Stores the snapshot first and touches the device list only once that has succeeded, so a failed
// push doesn't mark the device as active.
QHttpServerResponse pushSession(MusicContext& music, const User& user,
                                const QHttpServerRequest& request) {
    auto body = readJsonObject(request, kSessionBodyLimit);
    if (!body)
        return body.refusal();
    auto snapshot = readSnapshot(*body);
    if (!snapshot)
        return snapshot.refusal();
    const qint64 now = music.service.now();
    const QString deviceId = snapshot->value(QStringLiteral("device_id")).toString();
    QSqlDatabase db = music.service.db();
    // The key on user and device makes this overwrite the device's earlier snapshot. REPLACE
    // deletes and inserts, so the row gets a rowid above all others, which pullSession uses to
    // pick the later of two pushes with the same time.
    const QSqlQuery stored = sqlRun(
        db,
        QStringLiteral("INSERT OR REPLACE INTO player_sessions (user_id, device_id, snapshot, "
                       "updated_at) VALUES (?, ?, ?, ?)"),
        {user.id, deviceId,
         QString::fromUtf8(QJsonDocument(*snapshot).toJson(QJsonDocument::Compact)), now});
    if (!sqlSucceeded(stored))
        return storageFailed();
    // Updates the existing row in place. A push without a name or type sets that column to NULL
    // instead of keeping the old value.
    sqlRun(
        db,
        QStringLiteral("INSERT INTO player_devices (user_id, device_id, device_name, device_type, "
                       "last_active) VALUES (?, ?, ?, ?, ?) ON CONFLICT (user_id, device_id) DO "
                       "UPDATE SET device_name = excluded.device_name, device_type = "
                       "excluded.device_type, last_active = excluded.last_active"),
        {user.id, deviceId, snapshot->value(QStringLiteral("device_name")).toVariant(),
         snapshot->value(QStringLiteral("device_type")).toVariant(), now});
    // Push and pull both send the server's `now`, so a client can work out the age of `updated_at`
    // without relying on its own clock.
    return jsonReply(QJsonObject{{"updated_at", now}, {"now", now}});
}

// The latest snapshot any other of the user's devices pushed: a device never gets its own back
// (it would take its own push for another device's).
QHttpServerResponse pullSession(MusicContext& music, const User& user,
                                const QHttpServerRequest& request) {
    // Read without formValue on purpose of exact matching: trimming or turning "+" into a space
    // could make the id differ from the stored one, and the device would get its own snapshot
    // back.
    const QString deviceId =
        QUrlQuery(request.url()).queryItemValue(QStringLiteral("device_id"), QUrl::FullyDecoded);
    // A null QString would be bound as NULL, and `device_id <> NULL` is true for no row. An empty
    // text differs from every stored id, so a request without an id gets the newest snapshot of
    // any device.
    QSqlQuery query =
        sqlRun(music.service.db(),
               QStringLiteral("SELECT snapshot, updated_at FROM player_sessions WHERE "
                              "user_id = ? AND device_id <> ? ORDER BY updated_at DESC, "
                              "rowid DESC LIMIT 1"),
               {user.id, deviceId.isNull() ? QStringLiteral("") : deviceId}); // never NULL
    // Without a snapshot from another device the reply has no "session" member at all.
    QJsonObject reply{{"now", music.service.now()}};
    if (query.next()) {
        // The stored JSON doesn't contain the time of the push; it comes from the column.
        QJsonObject session = QJsonDocument::fromJson(query.value(0).toString().toUtf8()).object();
        session.insert(QStringLiteral("updated_at"), query.value(1).toLongLong());
        reply.insert(QStringLiteral("session"), session);
    }
    return jsonReply(reply);
}

} // namespace

// The handlers keep references to `music` and `hub`, so both must outlive the server's routes.
void registerPlayerRoutes(QHttpServer& server, MusicContext& music, ConnectHub& hub) {
    using Method = QHttpServerRequest::Method;
    RequestRules& rules = music.service.requestRules;
    // pushSession hands the same constant to readJsonObject, so the limit for the route and the
    // limit for the parser change together.
    rules.setBodyLimit("PUT", QStringLiteral("/player/session"), {kSessionBodyLimit});
    rules.addSocketPath(QStringLiteral("/player/connect"));
    server.route(QStringLiteral("/player/play"), Method::Post,
                 forUser(music, [&music](const User& user, const QHttpServerRequest& request) {
                     return playReport(music, user, request);
                 }));
    server.route(QStringLiteral("/player/session"), Method::Put,
                 forUser(music, [&music](const User& user, const QHttpServerRequest& request) {
                     return pushSession(music, user, request);
                 }));
    server.route(QStringLiteral("/player/session"), Method::Get,
                 forUser(music, [&music](const User& user, const QHttpServerRequest& request) {
                     return pullSession(music, user, request);
                 }));
    // The ticket is issued for the authenticated user's id, and the reply carries its lifetime in
    // seconds.
    server.route(QStringLiteral("/player/connect/ticket"), Method::Post,
                 forUser(music, [&hub](const User& user, const QHttpServerRequest&) {
                     return jsonReply(
                         QJsonObject{{"ticket", hub.issueTicket(user.id)},
                                     {"expires_in", ConnectHub::kTicketLifetimeSeconds}});
                 }));
    // The WebSocket upgrade is taken over by the hub; this route only has to exist for it and
    // to refuse plain requests.
    server.route(
        QStringLiteral("/player/connect"), Method::Get,
        [](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
            // Header case doesn't matter, so "WebSocket" passes too. Returning without writing
            // leaves the connection to the hub.
            if (headerValue(request, "Upgrade").compare("websocket", Qt::CaseInsensitive) == 0)
                return;
            jsonError(Status::UpgradeRequired, QStringLiteral("upgrade_required"),
                      QStringLiteral("Connect with a WebSocket"))
                .write(std::move(responder));
        });
}

} // namespace music
