/*
 * Maps a Telegram id to a user row, creating the row on first contact if the access mode allows
 * it.
 */
#include "account/TelegramAccounts.h"

#include "core/Http.h"
#include "core/ServiceContext.h"
#include "core/Sql.h"

Result<User> telegramAccount(ServiceContext& context, qint64 telegramId, const QString& username) {
    const QVariant existing = sqlValue(
        context.db(), QStringLiteral("SELECT id FROM users WHERE telegram_id = ?"), {telegramId});
    // A known id returns before the access mode is read, so closing registration does not shut out
    // existing accounts.
    if (existing.isValid())
        return *loadUser(context.db(), existing.toLongLong());

    const QString mode = context.setting(QStringLiteral("access_mode"), QStringLiteral("open"));
    if (mode == QLatin1String("closed")) {
        return jsonError(Status::Forbidden, QStringLiteral("registration_closed"),
                         QStringLiteral("Sign-ups are closed; only approved users can sign in"));
    }
    // A blank name becomes the id with a prefix, such as tg700000101; others are trimmed and cut
    // to 64 UTF-16 units.
    const QString name = username.trimmed().isEmpty() ? QStringLiteral("tg%1").arg(telegramId)
                                                      : username.trimmed().left(64);
    // Any mode other than "closed" and "approval" acts as "open" here.
    const QString status =
        mode == QLatin1String("approval") ? QStringLiteral("pending") : QStringLiteral("active");
    QSqlQuery insert =
        sqlRun(context.db(),
               QStringLiteral("INSERT INTO users (username, telegram_id, role, status, "
                              "created_at) VALUES (?, ?, 'user', ?, ?)"),
               {name, telegramId, status, ServiceContext::now()});
    return *loadUser(context.db(), insert.lastInsertId().toLongLong());
}
