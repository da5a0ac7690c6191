/*
 * Fills the users table with two fixed lists of accounts and, on request, a bulk set, then stores
 * the initial access mode. Each row goes through one insert helper, which turns an age in days
 * into timestamps and absent values into NULL. The single entry point opens a transaction before
 * the first insert and commits after the setting is written, so hundreds of rows share one commit.
 * The call expects the tables to exist and does not look for accounts that are already there.
 */
#include "account/AccountSeed.h"

#include "core/Crypto.h"
#include "core/ServiceContext.h"
#include "core/Sql.h"

#include <array>

namespace {

constexpr qint64 kDay = 86400;

// Holds plain pointers and owns no text. The constant lists point at string literals, while a
// caller that builds names at run time must keep its buffers alive until insertUser returns.
struct SeedUser {
    const char* username;
    const char* email; // nullptr: a Telegram-only account
    qint64 telegramId; // 0: none
    const char* role;
    const char* status;
    int ageDays; // created this many days ago
};

constexpr std::array kDemoUsers{
    SeedUser{"admin", "admin@zefo.test", 0, "admin", "active", 60},
    SeedUser{"listener", "listener@zefo.test", 0, "user", "active", 45},
    SeedUser{"pending", "pending@zefo.test", 0, "user", "pending", 2},
    SeedUser{"banned", "banned@zefo.test", 0, "user", "banned", 30},
};

constexpr std::array kGeneratedUsers{
    SeedUser{"Алиса Морозова", "alisa@zefo.test", 0, "user", "active", 28},
    SeedUser{"kenji", "kenji@zefo.test", 0, "user", "active", 25},
    SeedUser{"Marta Lind", nullptr, 700000101, "user", "active", 21},
    SeedUser{"dmitry_k", "dmitry@zefo.test", 700000102, "admin", "active", 19},
    SeedUser{"sora", nullptr, 700000103, "user", "active", 14},
    SeedUser{"Ольга", "olga@zefo.test", 0, "user", "active", 9},
    SeedUser{"night_owl", "owl@zefo.test", 0, "user", "active", 6},
    SeedUser{"Игорь Петров", "igor@zefo.test", 0, "user", "pending", 3},
    SeedUser{"yuki.t", nullptr, 700000104, "user", "pending", 1},
    SeedUser{"Lena B", "lena@zefo.test", 0, "user", "pending", 0},
    SeedUser{"spam_bot_42", "spam@zefo.test", 0, "user", "banned", 12},
    SeedUser{"troll", nullptr, 700000105, "user", "banned", 8},
};

// Users added by --seed-large, so the directory has pages to browse.
constexpr int kLargeUserCount = 500;

// Both timestamps derive from ageDays. With 14, the account was created 14 days and 1 hour ago and
// was last active 14 hours ago; with 25, which is above 20, last_active_at stays NULL. The extra
// 3600 seconds put creation before the last activity even when ageDays is 0.
void insertUser(ServiceContext& context, const SeedUser& user, const QString& passwordHash,
                qint64 now) {
    // Typed null variants store NULL for a missing e-mail or Telegram id, so 0 never ends up as a
    // real id. Usernames are read as UTF-8 because the lists contain Cyrillic.
    sqlRun(context.db(),
           QStringLiteral("INSERT INTO users (username, email, telegram_id, password_hash, role, "
                          "status, created_at, last_active_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
           {QString::fromUtf8(user.username),
            user.email ? QVariant(QString::fromLatin1(user.email))
                       : QVariant(QMetaType(QMetaType::QString)),
            user.telegramId ? QVariant(user.telegramId) : QVariant(QMetaType(QMetaType::LongLong)),
            nullIfEmpty(passwordHash), QString::fromLatin1(user.role),
            QString::fromLatin1(user.status), now - user.ageDays * kDay - 3600,
            user.ageDays > 20 ? QVariant(QMetaType(QMetaType::LongLong))
                              : QVariant(now - user.ageDays * 3600)});
}

} // namespace

void seedAccounts(ServiceContext& context) {
    const qint64 now = ServiceContext::now();
    const QString password = context.options().demoPassword;
    QSqlDatabase db = context.db();
    db.transaction();
    for (const SeedUser& user : kDemoUsers)
        insertUser(context, user, hashPassword(password), now);
    // An account without an e-mail has nothing to type into the password form, so it gets no hash.
    for (const SeedUser& user : kGeneratedUsers)
        insertUser(context, user, user.email ? hashPassword(password) : QString(), now);
    if (context.options().seedLarge) {
        // Bulk users cannot sign in by password (no hash), which keeps the seed fast.
        for (int i = 1; i <= kLargeUserCount; ++i) {
            // These two arrays own the text that SeedUser points to, so they must outlive the
            // insertUser call below. For i = 7 the name is listener007.
            const QByteArray name =
                QStringLiteral("listener%1").arg(i, 3, 10, QLatin1Char('0')).toLatin1();
            const QByteArray email = name + "@bulk.zefo.test";
            // The test for 10 comes first, so 50 is pending although 25 divides it too, while 25
            // and 75 are banned. Of 500 users, 50 are pending, 10 banned and 440 active.
            const char* status = i % 10 == 0 ? "pending" : (i % 25 == 0 ? "banned" : "active");
            insertUser(context,
                       SeedUser{name.constData(), email.constData(), 0, "user", status, i % 90},
                       QString(), now);
        }
    }
    context.setSetting(QStringLiteral("access_mode"), context.options().initialAccessMode);
    db.commit();
}
