/*
 * Serves the user directory to administrators: a filtered page, one user's details, role or status
 * changes, and deletion. Each handler first has the caller authenticated as an admin and returns a
 * refusal as soon as a step fails, so the writing SQL runs only after the checks have passed. The
 * single-user handlers share one id lookup, and both writing handlers refuse to touch the caller's
 * own account. A change that reaches the database is then recorded in the audit log.
 */
#include "admin/AdminUsers.h"

#include "admin/Audit.h"
#include "admin/Paging.h"
#include "core/ServiceContext.h"
#include "core/Sql.h"
#include "profile/ListeningStats.h"

#include <QHttpServer>
#include <QSqlQuery>

namespace {

// In seconds, to be subtracted from ServiceContext::now(): 7 * 86400 = 604800.
constexpr qint64 kWeek = 7 * 86400;

const QStringList kStatuses{QStringLiteral("active"), QStringLiteral("pending"),
                            QStringLiteral("banned")};
const QStringList kRoles{QStringLiteral("admin"), QStringLiteral("user")};

// Escapes LIKE wildcards so a search matches the text as typed.
QString likePattern(const QString& text) {
    QString escaped = text;
    // Backslash has to go first; done later, it would double the ones put in front of % and _.
    // Typing 50%_a gives the pattern %50\%\_a%.
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escaped.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    escaped.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

QHttpServerResponse userPage(ServiceContext& context, const QHttpServerRequest& request) {
    auto paging = readAdminPaging(context, request);
    if (!paging)
        return paging.refusal();
    auto status = readChoice(request, QStringLiteral("status"), kStatuses);
    if (!status)
        return status.refusal();
    auto role = readChoice(request, QStringLiteral("role"), kRoles);
    if (!role)
        return role.refusal();
    const QString search = queryText(request, QStringLiteral("query"), 100);

    // Each filter turns itself off when its value is null or empty: IFNULL maps null to '' and the
    // first half of the OR is then true. This keeps the SQL text fixed, at the price of binding
    // status and role twice and the search three times, once for the emptiness test and twice as a
    // pattern. The order of binds must follow the question marks.
    const QString where =
        QStringLiteral(" WHERE (IFNULL(?, '') = '' OR status = ?) AND (IFNULL(?, '') = '' OR role "
                       "= ?) AND (IFNULL(?, '') = '' OR username LIKE ? "
                       "ESCAPE '\\' OR email LIKE ? ESCAPE '\\')");
    const QVariantList binds{
        *status, *status, *role, *role, search, likePattern(search), likePattern(search)};
    // The id breaks ties between users with the same created_at, so rows keep one order from page
    // to page.
    QSqlQuery query =
        sqlRun(context.db(),
               QStringLiteral("SELECT ") + kUserColumns + QStringLiteral(" FROM users") + where +
                   QStringLiteral(" ORDER BY created_at DESC, id DESC LIMIT ? OFFSET ?"),
               binds + QVariantList{paging->limit, paging->offset()});
    QJsonArray items;
    while (query.next())
        items.append(readUser(query).toJson());
    const qint64 total =
        sqlValue(context.db(), QStringLiteral("SELECT COUNT(*) FROM users") + where, binds)
            .toLongLong();
    return jsonReply(paging->reply(items, total));
}

// An id that cannot be parsed and one that matches no user end in the same not-found reply.
Result<User> targetUser(ServiceContext& context, const QString& idText) {
    const std::optional<qint64> id = parseId(idText);
    std::optional<User> user = id ? loadUser(context.db(), *id) : std::nullopt;
    if (!user)
        return notFound(QStringLiteral("User"));
    return *user;
}

QHttpServerResponse userDetails(ServiceContext& context, const QString& idText,
                                const QHttpServerRequest& request) {
    auto admin = context.authenticate(request, Admission::Admin);
    if (!admin)
        return admin.refusal();
    auto user = targetUser(context, idText);
    if (!user)
        return user.refusal();
    const qint64 weekAgo = ServiceContext::now() - kWeek;
    // An aggregate without GROUP BY gives one row even for a user with no listens, so next() needs
    // no test. SUM and MAX are then NULL: the weekly count converts to 0, while last_listen_at is
    // sent as JSON null.
    QSqlQuery listens =
        sqlRun(context.db(),
               QStringLiteral("SELECT COUNT(*), SUM(played_at >= ?), MAX(played_at) FROM listens "
                              "WHERE user_id = ?"),
               {weekAgo, user->id});
    listens.next();
    // The callbacks used below may be unset, so each is tested before the call and replaced by 0
    // or an empty array.
    const MusicFacts& music = context.music;
    return jsonReply(QJsonObject{
        {"user", user->toJson()},
        {"activity",
         QJsonObject{
             {"listens_total", listens.value(0).toLongLong()},
             {"listens_week", listens.value(1).toLongLong()},
             {"likes", music.likeCount ? music.likeCount(user->id) : 0},
             {"playlists", music.playlistCount ? music.playlistCount(user->id) : 0},
             {"last_listen_at",
              listens.value(2).isNull() ? QJsonValue() : QJsonValue(listens.value(2).toLongLong())},
         }},
        {"top_tracks", topTracks(context, user->id, 0, 5)},
        {"devices", music.devices ? music.devices(user->id) : QJsonArray()},
    });
}

QHttpServerResponse conflict(const QString& code, const QString& message) {
    return jsonError(Status::Conflict, code, message);
}

QHttpServerResponse changeUser(ServiceContext& context, const QString& idText,
                               const QHttpServerRequest& request) {
    auto admin = context.authenticate(request, Admission::Admin);
    if (!admin)
        return admin.refusal();
    auto body = readJsonObject(request);
    if (!body)
        return body.refusal();
    auto user = targetUser(context, idText);
    if (!user)
        return user.refusal();
    const bool changesRole = body->contains(QStringLiteral("role"));
    const bool changesStatus = body->contains(QStringLiteral("status"));
    // Equal flags mean that both fields or neither were sent. One request changes one field, so
    // the rest can work with a single name and value.
    if (changesRole == changesStatus)
        return badRequest(QStringLiteral("Send either \"role\" or \"status\""));
    const QString field = changesRole ? QStringLiteral("role") : QStringLiteral("status");
    auto value = requireString(*body, field, 20);
    if (!value)
        return value.refusal();
    if (!(changesRole ? kRoles : kStatuses).contains(*value)) {
        return badRequest(
            QStringLiteral("\"%1\" must be one of: %2")
                .arg(field, (changesRole ? kRoles : kStatuses).join(QStringLiteral(", "))));
    }
    if (user->id == admin->id)
        return conflict(QStringLiteral("own_account"),
                        QStringLiteral("You cannot change your own account"));
    // This check and the next keep role and status consistent: a pending or banned user cannot be
    // given a role, and an admin cannot be made pending or banned until the role is removed.
    // Setting an admin to active passes.
    if (changesRole && !user->isActive())
        return conflict(QStringLiteral("not_active"),
                        QStringLiteral("Only active users can change role"));
    if (changesStatus && user->isAdmin() && *value != QLatin1String("active"))
        return conflict(QStringLiteral("admin_protected"),
                        QStringLiteral("Remove the admin role first"));

    const QString previous = changesRole ? user->role : user->status;
    // Sending the value already stored writes nothing and leaves no audit entry. The field name
    // can go into the SQL text because it is one of two literals; the value is bound.
    if (previous != *value) {
        sqlRun(context.db(), QStringLiteral("UPDATE users SET %1 = ? WHERE id = ?").arg(field),
               {*value, user->id});
        logAdminAction(context, *admin,
                       changesRole ? QStringLiteral("user.role") : QStringLiteral("user.status"),
                       user->username, QJsonObject{{"from", previous}, {"to", *value}});
    }
    return jsonReply(loadUser(context.db(), user->id)->toJson());
}

QHttpServerResponse deleteUser(ServiceContext& context, const QString& idText,
                               const QHttpServerRequest& request) {
    auto admin = context.authenticate(request, Admission::Admin);
    if (!admin)
        return admin.refusal();
    auto user = targetUser(context, idText);
    if (!user)
        return user.refusal();
    if (user->id == admin->id)
        return conflict(QStringLiteral("own_account"),
                        QStringLiteral("You cannot delete your own account"));
    if (user->isAdmin())
        return conflict(QStringLiteral("admin_protected"),
                        QStringLiteral("Remove the admin role first"));
    sqlRun(context.db(), QStringLiteral("DELETE FROM users WHERE id = ?"), {user->id});
    // The username comes from the copy loaded before the row was deleted.
    logAdminAction(context, *admin, QStringLiteral("user.delete"), user->username);
    return jsonReply(QJsonObject{{"id", QString::number(user->id)}, {"deleted", true}});
}

} // namespace

// The handlers keep a reference to the context, so it must outlive the server.
void registerAdminUserRoutes(QHttpServer& server, ServiceContext& context) {
    server.route(
        QStringLiteral("/admin/users"), QHttpServerRequest::Method::Get,
        [&context](const QHttpServerRequest& request) { return userPage(context, request); });
    server.route(QStringLiteral("/admin/users/<arg>/details"), QHttpServerRequest::Method::Get,
                 [&context](const QString& id, const QHttpServerRequest& request) {
                     return userDetails(context, id, request);
                 });
    server.route(QStringLiteral("/admin/users/<arg>"), QHttpServerRequest::Method::Put,
                 [&context](const QString& id, const QHttpServerRequest& request) {
                     return changeUser(context, id, request);
                 });
    server.route(QStringLiteral("/admin/users/<arg>"), QHttpServerRequest::Method::Delete,
                 [&context](const QString& id, const QHttpServerRequest& request) {
                     return deleteUser(context, id, request);
                 });
}
