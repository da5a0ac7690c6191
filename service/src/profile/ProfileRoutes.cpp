/*
 * Answers HTTP requests about accounts and their photos from the database. Except for the image
 * route, each handler authenticates first and returns the refusal at once if that fails. An upload
 * passes size, form and content checks before it touches the database, and both photo changes
 * reply with a freshly read profile. Photos are rows of avatars, and users.avatar_id names the
 * current one, so the two must change together.
 */
#include "profile/ProfileRoutes.h"

#include "core/ServiceContext.h"
#include "core/Sql.h"
#include "profile/ListeningStats.h"
#include "profile/Multipart.h"

#include <QHttpServer>
#include <QSqlQuery>

namespace {

// Room for the multipart framing around the image itself.
constexpr qsizetype kFormOverhead = 16 * 1024;

QString tooLarge(qsizetype limit) {
    return QStringLiteral("The photo is too large: at most %1 KB").arg(limit / 1024);
}

// Carries email and telegram_id, so it is meant for the account itself; publicUser builds a
// smaller object for others. connected_platforms is always an empty array.
QJsonObject profileJson(const User& user) {
    const QJsonObject account = user.toJson();
    return QJsonObject{
        {"id", account.value("id")},
        {"telegram_id", account.value("telegram_id")},
        {"username", user.username},
        {"email", account.value("email")},
        {"avatar_url", account.value("avatar_url")},
        {"connected_platforms", QJsonArray()},
    };
}

// The image type by its first bytes; empty when it is none of the accepted ones.
QByteArray sniffImageType(const QByteArray& data) {
    if (data.startsWith("\xFF\xD8\xFF"))
        return QByteArrayLiteral("image/jpeg");
    if (data.startsWith("\x89PNG\r\n\x1A\n"))
        return QByteArrayLiteral("image/png");
    // RIFF is a container that WAV and AVI files use too, so the four bytes at offset 8 decide;
    // bytes 4 to 7 hold a length and are skipped.
    if (data.size() > 12 && data.startsWith("RIFF") && data.mid(8, 4) == "WEBP")
        return QByteArrayLiteral("image/webp");
    if (data.startsWith("GIF87a") || data.startsWith("GIF89a"))
        return QByteArrayLiteral("image/gif");
    return {};
}

// Reads the user again, because the one authenticate returned was loaded before the change and
// still has the old photo. userId must belong to an existing account.
QHttpServerResponse reloadedProfile(ServiceContext& context, qint64 userId) {
    return jsonReply(profileJson(*loadUser(context.db(), userId)));
}

QHttpServerResponse uploadAvatar(ServiceContext& context, const QHttpServerRequest& request) {
    auto user = context.authenticate(request);
    if (!user)
        return user.refusal();
    const qsizetype limit = context.options().avatarMaxBytes;
    // Refuses an oversized body before parsing it. With a limit of 1,048,576 bytes, bodies up to
    // 1,064,960 pass, since boundaries and part headers count too.
    if (request.body().size() > limit + kFormOverhead)
        return jsonError(Status::PayloadTooLarge, QStringLiteral("file_too_large"),
                         tooLarge(limit));
    const QList<FormPart> parts =
        parseMultipart(headerValue(request, "Content-Type"), request.body());
    // The first part named "file" wins. A malformed body gives an empty list and so ends in the
    // same file_missing reply.
    const auto file = std::find_if(parts.begin(), parts.end(),
                                   [](const FormPart& part) { return part.name == "file"; });
    if (file == parts.end()) {
        return jsonError(Status::BadRequest, QStringLiteral("file_missing"),
                         QStringLiteral("Send the photo as the form field \"file\""));
    }
    // The framing allowance can let up to 16 KB too much through, so the photo itself is measured
    // against the exact limit.
    if (file->data.size() > limit)
        return jsonError(Status::PayloadTooLarge, QStringLiteral("file_too_large"),
                         tooLarge(limit));
    const QByteArray type = sniffImageType(file->data);
    // The bytes decide the type and the declared one can only veto: JPEG data sent as image/png is
    // stored as image/jpeg, but sent as text/plain it is refused.
    if (type.isEmpty() ||
        !(file->contentType.isEmpty() || file->contentType.startsWith("image/"))) {
        return jsonError(Status::UnsupportedMediaType, QStringLiteral("unsupported_file_type"),
                         QStringLiteral("Only JPEG, PNG, WebP or GIF images can be a photo"));
    }
    QSqlDatabase db = context.db();
    // The insert comes first because both later statements need its id, one to spare the new row
    // and one to point the user at it. The transaction hides the moment when avatar_id still names
    // a deleted row.
    db.transaction();
    QSqlQuery insert = sqlRun(
        db,
        QStringLiteral("INSERT INTO avatars (user_id, mime, data, created_at) VALUES (?, ?, ?, ?)"),
        {user->id, QString::fromLatin1(type), file->data, ServiceContext::now()});
    sqlRun(db, QStringLiteral("DELETE FROM avatars WHERE user_id = ? AND id != ?"),
           {user->id, insert.lastInsertId()});
    sqlRun(db, QStringLiteral("UPDATE users SET avatar_id = ? WHERE id = ?"),
           {insert.lastInsertId(), user->id});
    db.commit();
    return reloadedProfile(context, user->id);
}

QHttpServerResponse removeAvatar(ServiceContext& context, const QHttpServerRequest& request) {
    auto user = context.authenticate(request);
    if (!user)
        return user.refusal();
    // The reference is cleared before the rows go, so avatar_id does not name a deleted photo
    // between the two statements.
    sqlRun(context.db(), QStringLiteral("UPDATE users SET avatar_id = NULL WHERE id = ?"),
           {user->id});
    sqlRun(context.db(), QStringLiteral("DELETE FROM avatars WHERE user_id = ?"), {user->id});
    return reloadedProfile(context, user->id);
}

QHttpServerResponse publicUser(ServiceContext& context, const QString& idText,
                               const QHttpServerRequest& request) {
    auto viewer = context.authenticate(request);
    if (!viewer)
        return viewer.refusal();
    const std::optional<qint64> id = parseId(idText);
    const std::optional<User> user = id ? loadUser(context.db(), *id) : std::nullopt;
    if (!user)
        return notFound(QStringLiteral("User"));
    const QJsonObject account = user->toJson();
    // Leaves out email and telegram_id, which other accounts do not get to see. tracks_listened
    // counts rows of listens, not distinct tracks.
    return jsonReply(QJsonObject{
        {"id", account.value("id")},
        {"username", user->username},
        {"avatar_url", account.value("avatar_url")},
        {"tracks_listened",
         sqlValue(context.db(), QStringLiteral("SELECT COUNT(*) FROM listens WHERE user_id = ?"),
                  {user->id})
             .toLongLong()},
        {"top_artists", topArtists(context, user->id, 10)},
    });
}

QHttpServerResponse avatarImage(ServiceContext& context, const QString& idText) {
    const std::optional<qint64> id = parseId(idText);
    // An id that does not parse is looked up as -1, which relies on no row having that id.
    QSqlQuery query =
        sqlRun(context.db(), QStringLiteral("SELECT mime, data FROM avatars WHERE id = ?"),
               {id.value_or(-1)});
    if (!query.next())
        return notFound(QStringLiteral("Photo"));
    QHttpServerResponse reply(query.value(0).toString().toLatin1(), query.value(1).toByteArray());
    // 86400 seconds are one day, for which a cached copy may outlive a removed photo.
    reply.setHeader(QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("public, max-age=86400"));
    return reply;
}

} // namespace

void registerProfileRoutes(QHttpServer& server, ServiceContext& context) {
    const qsizetype avatarLimit = context.options().avatarMaxBytes;
    // Keep the sum and the message equal to those in uploadAvatar, so that both limits refuse the
    // same bodies in the same words.
    context.requestRules.setBodyLimit(
        "POST", QStringLiteral("/user/avatar"),
        {avatarLimit + kFormOverhead, QStringLiteral("file_too_large"), tooLarge(avatarLimit)});
    // The handlers hold a reference to context, which must therefore outlive the server's routes.
    server.route(QStringLiteral("/user/profile"), QHttpServerRequest::Method::Get,
                 [&context](const QHttpServerRequest& request) {
                     auto user = context.authenticate(request);
                     if (!user)
                         return user.refusal();
                     return jsonReply(profileJson(*user));
                 });
    server.route(QStringLiteral("/user/stats"), QHttpServerRequest::Method::Get,
                 [&context](const QHttpServerRequest& request) {
                     auto user = context.authenticate(request);
                     if (!user)
                         return user.refusal();
                     return jsonReply(listeningStats(context, user->id));
                 });
    server.route(
        QStringLiteral("/user/avatar"), QHttpServerRequest::Method::Post,
        [&context](const QHttpServerRequest& request) { return uploadAvatar(context, request); });
    server.route(
        QStringLiteral("/user/avatar"), QHttpServerRequest::Method::Delete,
        [&context](const QHttpServerRequest& request) { return removeAvatar(context, request); });
    server.route(QStringLiteral("/users/<arg>"), QHttpServerRequest::Method::Get,
                 [&context](const QString& id, const QHttpServerRequest& request) {
                     return publicUser(context, id, request);
                 });
    server.route(QStringLiteral("/avatars/<arg>"), QHttpServerRequest::Method::Get,
                 [&context](const QString& id) { return avatarImage(context, id); });
}
