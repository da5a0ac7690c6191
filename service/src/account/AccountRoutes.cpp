/*
 * Registers the login and own-account routes and then those of the two other account modules on
 * the same server. A login reads the body, looks the user up by e-mail and passes the stored hash
 * to PasswordChecks, whose callback writes the reply later. The responder therefore has to outlive
 * the request handler.
 */
#include "account/AccountRoutes.h"

#include "account/HandoffRoutes.h"
#include "account/PasswordChecks.h"
#include "account/TelegramRoutes.h"

#include "core/ServiceContext.h"
#include "core/Sql.h"

#include <QHttpServer>
#include <QHttpServerResponder>
#include <QPointer>
#include <QSqlQuery>
#include <QTcpSocket>

#include <memory>

namespace {

// One answer for an unknown e-mail, a wrong password and an account that cannot be loaded, so the
// reply does not tell which addresses have an account.
QHttpServerResponse wrongCredentials() {
    return jsonError(Status::Unauthorized, QStringLiteral("invalid_credentials"),
                     QStringLiteral("Wrong e-mail or password"));
}

// Answers once the password is checked off the event loop; a client that has gone by then gets
// nothing.
void login(ServiceContext& context, PasswordChecks& checks, const QHttpServerRequest& request,
           QHttpServerResponder&& responder) {
    // Each early return moves the responder into its refusal, so it must not be touched
    // afterwards.
    auto body = readJsonObject(request);
    if (!body)
        return body.refusal().write(std::move(responder));
    auto email = requireString(*body, QStringLiteral("email"), 320);
    if (!email)
        return email.refusal().write(std::move(responder));
    auto password = requireString(*body, QStringLiteral("password"), 1024);
    if (!password)
        return password.refusal().write(std::move(responder));

    // The e-mail is trimmed before the lookup, but the password goes on exactly as typed, since
    // spaces can be part of it.
    QSqlQuery query =
        sqlRun(context.db(), QStringLiteral("SELECT password_hash, id FROM users WHERE email = ?"),
               {email->trimmed()});
    // An unknown e-mail is not answered here: it continues with an empty hash and id 0, so its
    // reply comes from the same callback.
    const bool found = query.next();
    const QString hash = found ? query.value(0).toString() : QString();
    const qint64 id = found ? query.value(1).toLongLong() : 0;
    // The responder can only be moved; holding it in a shared pointer lets the callback be copied
    // and keeps it alive until the result is there.
    auto pending = std::make_shared<QHttpServerResponder>(std::move(responder));
    // Becomes null when the socket is destroyed, so the callback can test it without touching a
    // dead object.
    const QPointer<QTcpSocket> socket = pending->socket();
    checks.verify(hash, *password, [&context, id, pending, socket](bool matches) {
        if (!socket || socket->state() != QAbstractSocket::ConnectedState)
            return;
        // The user is loaded after the check, not before, so the reply shows the account as it is
        // now; one deleted meanwhile gets the refusal.
        const std::optional<User> user = matches ? loadUser(context.db(), id) : std::nullopt;
        (user ? jsonReply(context.signInResult(*user)) : wrongCredentials())
            .write(std::move(*pending));
    });
}

} // namespace

void registerAccountRoutes(QHttpServer& server, ServiceContext& context) {
    // One instance serves all logins. The route keeps a bare pointer to it, so it must live as
    // long as the route does.
    auto* checks = new PasswordChecks(&server);
    server.route(
        QStringLiteral("/auth/login"), QHttpServerRequest::Method::Post,
        [&context, checks](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
            login(context, *checks, request, std::move(responder));
        });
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
