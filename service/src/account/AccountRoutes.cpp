#include "account/AccountRoutes.h"

#include "account/HandoffRoutes.h"
#include "account/TelegramRoutes.h"

#include "core/Crypto.h"
#include "core/ServiceContext.h"
#include "core/Sql.h"

#include <QHttpServer>
#include <QSqlQuery>

namespace {

QHttpServerResponse login(ServiceContext& context, const QHttpServerRequest& request) {
    auto body = readJsonObject(request);
    if (!body)
        return body.refusal();
    auto email = requireString(*body, QStringLiteral("email"), 320);
    if (!email)
        return email.refusal();
    auto password = requireString(*body, QStringLiteral("password"), 1024);
    if (!password)
        return password.refusal();

    QSqlQuery query =
        sqlRun(context.db(), QStringLiteral("SELECT password_hash, id FROM users WHERE email = ?"),
               {email->trimmed()});
    const bool found = query.next();
    const QString hash = found ? query.value(0).toString() : QString();
    const qint64 id = found ? query.value(1).toLongLong() : 0;
    if (!found || !verifyPassword(hash, *password)) {
        return jsonError(Status::Unauthorized, QStringLiteral("invalid_credentials"),
                         QStringLiteral("Wrong e-mail or password"));
    }
    const std::optional<User> user = loadUser(context.db(), id);
    return jsonReply(context.signInResult(*user));
}

} // namespace

void registerAccountRoutes(QHttpServer& server, ServiceContext& context) {
    server.route(QStringLiteral("/auth/login"), QHttpServerRequest::Method::Post,
                 [&context](const QHttpServerRequest& request) { return login(context, request); });
    // Pending and banned accounts see their own status here, so their gate can re-check.
    server.route(QStringLiteral("/auth/me"), QHttpServerRequest::Method::Get,
                 [&context](const QHttpServerRequest& request) {
                     auto user = context.authenticate(request, Admission::SignedIn);
                     if (!user)
                         return user.refusal();
                     return jsonReply(user->toJson());
                 });
    registerTelegramRoutes(server, context);
    registerHandoffRoutes(server, context);
}
