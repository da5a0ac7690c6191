/*
 * Maps rows of `users` to User values and those to JSON. An absent value travels as NULL in the
 * database, as 0 or an empty string in User, and as null in JSON.
 */
#include "core/User.h"

#include "core/Sql.h"

#include <QSqlQuery>

// The order is a contract with readUser(), which reads by index; change both together. The table
// prefix keeps the names unambiguous in joins.
const QString kUserColumns = QStringLiteral(
    "users.id, users.username, users.email, users.telegram_id, users.avatar_id, users.role, "
    "users.status, users.created_at, users.last_active_at");

namespace {
QJsonValue orNull(qint64 value) {
    return value == 0 ? QJsonValue(QJsonValue::Null) : QJsonValue(value);
}
QJsonValue orNull(const QString& value) {
    return value.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(value);
}
} // namespace

QJsonObject User::toJson() const {
    // The id goes out as text, so clients that hold numbers as doubles lose no digits above 2^53.
    return QJsonObject{
        {"id", QString::number(id)},
        {"username", username},
        {"avatar_url", orNull(avatarUrl)},
        {"email", orNull(email)},
        {"telegram_id", orNull(telegramId)},
        {"role", role},
        {"status", status},
        {"created_at", createdAt},
        {"last_active_at", orNull(lastActiveAt)},
    };
}

// The query must already stand on a row, and its first nine columns must be kUserColumns. Further
// columns may follow.
User readUser(const QSqlQuery& query) {
    User user;
    user.id = query.value(0).toLongLong();
    user.username = query.value(1).toString();
    user.email = query.value(2).toString();
    user.telegramId = query.value(3).toLongLong();
    const qint64 avatarId = query.value(4).toLongLong();
    // NULL reads as 0 and leaves the path empty; avatar id 7 gives "/avatars/7".
    if (avatarId != 0)
        user.avatarUrl = QStringLiteral("/avatars/%1").arg(avatarId);
    user.role = query.value(5).toString();
    user.status = query.value(6).toString();
    user.createdAt = query.value(7).toLongLong();
    user.lastActiveAt = query.value(8).toLongLong();
    return user;
}

std::optional<User> loadUser(const QSqlDatabase& db, qint64 id) {
    QSqlQuery query = sqlRun(
        db, QStringLiteral("SELECT ") + kUserColumns + QStringLiteral(" FROM users WHERE id = ?"),
        {id});
    // A failed statement also ends here, so nullopt does not prove that the account is missing.
    if (!query.next())
        return std::nullopt;
    return readUser(query);
}
