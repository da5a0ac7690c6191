/*
 * Offers two ways to sign in with Telegram, both ending in telegramAccount and a sign-in result.
 * The widget way is a single request whose signed fields are checked against the bot token. The
 * bot way spans several requests joined by a row in bot_codes: start inserts it without a user, a
 * confirmation fills in user_id, and poll answers "pending" until then, after which it deletes the
 * row and signs the user in. The simulated chat pages confirm codes locally and are registered
 * when the option asks for them.
 */
#include "account/TelegramRoutes.h"

#include "account/BotChatPage.h"
#include "account/TelegramAccounts.h"
#include "account/TelegramWidget.h"
#include "core/Crypto.h"
#include "core/ServiceContext.h"
#include "core/Sql.h"

#include <QHttpServer>
#include <QSqlQuery>
#include <QUrlQuery>

namespace {

// Widget data older than this is refused.
constexpr qint64 kWidgetMaxAge = 86400;

QHttpServerResponse widgetLogin(ServiceContext& context, const QHttpServerRequest& request) {
    auto data = readJsonObject(request);
    if (!data)
        return data.refusal();
    // The signature is keyed by the bot token, so without one no data can be verified and the
    // request ends here.
    const QString token = context.options().telegramBotToken;
    if (token.isEmpty()) {
        return jsonError(Status::ServiceUnavailable, QStringLiteral("telegram_unavailable"),
                         QStringLiteral("Telegram sign-in is not configured on this service"));
    }
    // An empty text means the data passed. The fields below must not be used before this point,
    // since the signature is what vouches for them.
    const QString problem =
        checkTelegramWidgetData(*data, token, ServiceContext::now(), kWidgetMaxAge);
    if (!problem.isEmpty())
        return jsonError(Status::Unauthorized, QStringLiteral("invalid_telegram_data"), problem);

    // The username wins; otherwise first and last name are joined. Trimming removes the space left
    // over when one of them is missing, so a lone first name stays as it is.
    QString name = data->value(QStringLiteral("username")).toString();
    if (name.isEmpty()) {
        name = (data->value(QStringLiteral("first_name")).toString() + QLatin1Char(' ') +
                data->value(QStringLiteral("last_name")).toString())
                   .trimmed();
    }
    // The check above has already made sure that id is a JSON number.
    auto user = telegramAccount(context, data->value(QStringLiteral("id")).toInteger(), name);
    if (!user)
        return user.refusal();
    return jsonReply(context.signInResult(*user));
}

QHttpServerResponse botStart(ServiceContext& context, const QHttpServerRequest& request) {
    auto body = readJsonObject(request);
    if (!body)
        return body.refusal();
    const QString code = randomHex(16);
    const int lifetime = context.options().botCodeLifetimeSeconds;
    const qint64 now = ServiceContext::now();
    // Expired codes stay for another hour so that a late poll gets 410 code_expired instead of
    // 404. A code that expired at 5000 is removed by a start at 8601 or later.
    sqlRun(context.db(), QStringLiteral("DELETE FROM bot_codes WHERE expires_at < ?"),
           {now - 3600});
    sqlRun(context.db(), QStringLiteral("INSERT INTO bot_codes (code, expires_at) VALUES (?, ?)"),
           {code, now + lifetime});
    // Both chats take the code in the same "start" parameter, so the client can open bot_url
    // without knowing which one it is. The code is made of hex digits and needs no URL escaping.
    const QString chat =
        context.options().simulateTelegramBot
            ? context.origin() + QStringLiteral("/telegram/bot")
            : QStringLiteral("https://t.me/") + context.options().telegramBotUsername;
    return jsonReply(QJsonObject{
        {"code", code},
        {"bot_url", chat + QStringLiteral("?start=") + code},
        {"expires_in", lifetime},
        {"interval", context.options().botPollIntervalSeconds},
    });
}

// Called repeatedly by the client until the code is confirmed or expires. Expiry is tested before
// the user, so a code confirmed in time but polled too late is still refused.
QHttpServerResponse botPoll(ServiceContext& context, const QHttpServerRequest& request) {
    auto body = readJsonObject(request);
    if (!body)
        return body.refusal();
    auto code = requireString(*body, QStringLiteral("code"), 64);
    if (!code)
        return code.refusal();
    QSqlQuery row =
        sqlRun(context.db(),
               QStringLiteral("SELECT expires_at, user_id FROM bot_codes WHERE code = ?"), {*code});
    if (!row.next())
        return notFound(QStringLiteral("Sign-in code"));
    if (row.value(0).toLongLong() < ServiceContext::now()) {
        return jsonError(Status::Gone, QStringLiteral("code_expired"),
                         QStringLiteral("The sign-in code has expired; start again"));
    }
    // The row stays in place, so the next poll can find it confirmed.
    if (row.value(1).isNull())
        return jsonReply(QJsonObject{{"status", "pending"}});
    const qint64 userId = row.value(1).toLongLong();
    // The code is spent by the first poll that finds a user; a second poll with it gets 404. The
    // user id had to be read before this.
    sqlRun(context.db(), QStringLiteral("DELETE FROM bot_codes WHERE code = ?"), {*code});
    const std::optional<User> user = loadUser(context.db(), userId);
    if (!user)
        return notFound(QStringLiteral("Sign-in code"));
    // The status joins the usual sign-in fields, so the client can tell this reply from a
    // "pending" one by the same key.
    QJsonObject reply = context.signInResult(*user);
    reply.insert(QStringLiteral("status"), QStringLiteral("ready"));
    return jsonReply(reply);
}

// The simulated bot's "Войти в ZEFO" button: binds the code to whatever Telegram ID the form
// names, so it is served only with --simulate-telegram-bot (loopback only).
QHttpServerResponse botConfirm(ServiceContext& context, const QHttpServerRequest& request) {
    if (request.body().size() > 4096)
        return htmlReply(botChatResultPage(QStringLiteral("Сообщение слишком длинное.")),
                         Status::PayloadTooLarge);
    QString form = QString::fromUtf8(request.body());
    // Forms send a space as "+", which QUrlQuery does not decode. A real plus sign arrives as %2B
    // and is not affected: "A+B" becomes "A B", while "A%2BB" becomes "A+B".
    form.replace(QLatin1Char('+'), QStringLiteral("%20"));
    const QUrlQuery fields(form);
    const QString code = fields.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
    bool idOk = false;
    const qint64 telegramId =
        fields.queryItemValue(QStringLiteral("telegram_id")).toLongLong(&idOk);
    const QString name = fields.queryItemValue(QStringLiteral("name"), QUrl::FullyDecoded);
    // Text that is not a number, an overflowing number, zero and negative ids all stop here,
    // before any query.
    if (!idOk || telegramId <= 0) {
        return htmlReply(botChatResultPage(QStringLiteral("Неверный Telegram ID.")),
                         Status::BadRequest);
    }
    // The code is checked before the account is looked up, so a stale link does not create a user.
    // An unknown code and an expired one get the same page.
    const QVariant expires = sqlValue(
        context.db(), QStringLiteral("SELECT expires_at FROM bot_codes WHERE code = ?"), {code});
    if (!expires.isValid() || expires.toLongLong() < ServiceContext::now()) {
        return htmlReply(botChatResultPage(QStringLiteral(
                             "Код входа устарел. Начните вход в приложении ещё раз.")),
                         Status::Gone);
    }
    // The one refusal telegramAccount returns is closed registration, which is why a fixed text is
    // enough below. Another kind of refusal added there would need its own message here.
    auto user = telegramAccount(context, telegramId, name);
    if (!user) {
        return htmlReply(botChatResultPage(QStringLiteral(
                             "Регистрация закрыта: войти могут только одобренные пользователи.")),
                         Status::Forbidden);
    }
    // This is what botPoll waits for. The expiry is not extended, so the client must poll before
    // the original deadline.
    sqlRun(context.db(), QStringLiteral("UPDATE bot_codes SET user_id = ? WHERE code = ?"),
           {user->id, code});
    return htmlReply(botChatResultPage(
        QStringLiteral("Готово! Вы вошли как %1. Вернитесь в ZEFO.").arg(user->username)));
}

} // namespace

void registerTelegramRoutes(QHttpServer& server, ServiceContext& context) {
    server.route(
        QStringLiteral("/auth/telegram/config"), QHttpServerRequest::Method::Get, [&context] {
            return jsonReply(QJsonObject{{"bot_username", context.options().telegramBotUsername}});
        });
    server.route(
        QStringLiteral("/auth/telegram/login"), QHttpServerRequest::Method::Post,
        [&context](const QHttpServerRequest& request) { return widgetLogin(context, request); });
    server.route(
        QStringLiteral("/auth/telegram/bot/start"), QHttpServerRequest::Method::Post,
        [&context](const QHttpServerRequest& request) { return botStart(context, request); });
    server.route(
        QStringLiteral("/auth/telegram/bot/poll"), QHttpServerRequest::Method::Post,
        [&context](const QHttpServerRequest& request) { return botPoll(context, request); });
    // From here on the routes exist for the simulated bot alone; a route needed in every setup
    // must be registered above this return.
    if (!context.options().simulateTelegramBot)
        return;
    server.route(QStringLiteral("/telegram/bot"), QHttpServerRequest::Method::Get,
                 [&context](const QHttpServerRequest& request) {
                     return htmlReply(botChatPage(context.options().telegramBotUsername,
                                                  queryText(request, QStringLiteral("start"), 64)));
                 });
    server.route(
        QStringLiteral("/telegram/bot/confirm"), QHttpServerRequest::Method::Post,
        [&context](const QHttpServerRequest& request) { return botConfirm(context, request); });
}
