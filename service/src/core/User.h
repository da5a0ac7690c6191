#pragma once

#include <QJsonObject>
#include <QSqlDatabase>
#include <QString>

#include <optional>

// One account as stored in `users`.
struct User {
    qint64 id = 0;
    QString username;
    QString email;         // empty when the account has none
    qint64 telegramId = 0; // 0 when the account has none
    QString avatarUrl;     // service-relative path or empty
    QString role;          // "admin" or "user"
    QString status;        // "active", "pending" or "banned"
    qint64 createdAt = 0;
    qint64 lastActiveAt = 0;

    bool isAdmin() const { return role == QLatin1String("admin"); }
    bool isActive() const { return status == QLatin1String("active"); }

    // The account as clients see it (SessionUser and the admin user record):
    // id (text), username, avatar_url, email, telegram_id, role, status, created_at,
    // last_active_at; absent values are null.
    QJsonObject toJson() const;
};

// Column list matching readUser(); use as "SELECT " + kUserColumns + " FROM users ...".
extern const QString kUserColumns;
class QSqlQuery;
User readUser(const QSqlQuery& query);

std::optional<User> loadUser(const QSqlDatabase& db, qint64 id);
