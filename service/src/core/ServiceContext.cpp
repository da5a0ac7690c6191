/*
 * Owns the SQLite connection and builds sign-in and settings on it. open() must succeed before the
 * other database methods are used, and the tables must exist by then. issueToken() stores a
 * token's hash, and authenticate() hashes the presented token the same way to find the session and
 * its user.
 */
#include "core/ServiceContext.h"

#include "core/Crypto.h"
#include "core/Sql.h"

#include <QDateTime>
#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace {
// Activity stamps are refreshed at most this often per user.
constexpr qint64 kActivityResolution = 60;
} // namespace

// Qt keeps connections in a process-wide registry by name; the UUID keeps several contexts from
// sharing one.
ServiceContext::ServiceContext(ServiceOptions options)
    : m_options(std::move(options))
    , m_connection(QStringLiteral("zefo-") + QUuid::createUuid().toString(QUuid::WithoutBraces)) {}

ServiceContext::~ServiceContext() {
    { QSqlDatabase::database(m_connection, false).close(); }
    // Qt requires that no QSqlDatabase copy is in use here, hence the inner scope above. Handles
    // taken from db() must not outlive the context.
    QSqlDatabase::removeDatabase(m_connection);
}

bool ServiceContext::open() {
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    if (m_options.memory) {
        database.setDatabaseName(QStringLiteral(":memory:"));
    } else {
        if (!QDir().mkpath(m_options.dataDir)) {
            qWarning("cannot create the data directory");
            return false;
        }
        database.setDatabaseName(QDir(m_options.dataDir).filePath(QStringLiteral("zefo.sqlite")));
    }
    if (!database.open()) {
        qWarning().noquote() << "cannot open the database:" << database.lastError().text();
        return false;
    }
    // Must be read before the schema is created, or the users table would always be found.
    m_fresh = !database.tables().contains(QStringLiteral("users"));
    sqlRun(database, QStringLiteral("PRAGMA foreign_keys = ON"));
    sqlRun(database, QStringLiteral("PRAGMA journal_mode = WAL"));
    return true;
}

// Returns a handle to the shared connection; `false` keeps Qt from opening it when it is closed.
// Qt allows its use only in the thread that created it.
QSqlDatabase ServiceContext::db() const {
    return QSqlDatabase::database(m_connection, false);
}

qint64 ServiceContext::now() {
    return QDateTime::currentSecsSinceEpoch();
}

// Finds the session, records activity, then checks admission. Status comes before role, so a
// banned admin gets account_banned rather than passing as an admin.
Result<User> ServiceContext::authenticate(const QHttpServerRequest& request, Admission admission) {
    const QByteArray header = headerValue(request, "Authorization").trimmed();
    const QByteArray prefix = QByteArrayLiteral("Bearer ");
    const QByteArray token =
        header.startsWith(prefix) ? header.mid(prefix.size()).trimmed() : QByteArray();
    // Issued tokens have 64 characters, so longer input than 256 is turned away before any hashing
    // or query.
    if (token.isEmpty() || token.size() > 256) {
        return jsonError(Status::Unauthorized, QStringLiteral("unauthorized"),
                         QStringLiteral("Sign in to continue"));
    }
    const QVariant userId =
        sqlValue(db(), QStringLiteral("SELECT user_id FROM sessions WHERE token_hash = ?"),
                 {sha256Hex(token)});
    std::optional<User> user =
        userId.isValid() ? loadUser(db(), userId.toLongLong()) : std::nullopt;
    if (!user) {
        return jsonError(Status::Unauthorized, QStringLiteral("unauthorized"),
                         QStringLiteral("The session has ended; sign in again"));
    }
    const qint64 time = now();
    // Saves a write on most requests: with a stamp of 1000, a request at 1059 writes nothing and
    // one at 1060 does. It comes before the admission checks, so pending and banned accounts are
    // stamped too.
    if (time - user->lastActiveAt >= kActivityResolution) {
        sqlRun(db(), QStringLiteral("UPDATE users SET last_active_at = ? WHERE id = ?"),
               {time, user->id});
        user->lastActiveAt = time;
    }
    if (admission == Admission::SignedIn)
        return *user;
    if (user->status == QLatin1String("pending")) {
        return jsonError(Status::Forbidden, QStringLiteral("account_pending"),
                         QStringLiteral("The account is waiting for approval"));
    }
    if (user->status == QLatin1String("banned")) {
        return jsonError(Status::Forbidden, QStringLiteral("account_banned"),
                         QStringLiteral("The account is blocked"));
    }
    if (admission == Admission::Admin && !user->isAdmin()) {
        return jsonError(Status::Forbidden, QStringLiteral("forbidden"),
                         QStringLiteral("Only administrators may do this"));
    }
    return *user;
}

// 32 random bytes give 64 hex digits. The return value is the only place the plain token appears,
// so it cannot be read back from the table later.
QString ServiceContext::issueToken(qint64 userId) {
    const QString token = randomHex(32);
    sqlRun(
        db(),
        QStringLiteral("INSERT INTO sessions (token_hash, user_id, created_at) VALUES (?, ?, ?)"),
        {sha256Hex(token.toLatin1()), userId, now()});
    return token;
}

// Each call creates another session, and the user's earlier ones stay valid.
QJsonObject ServiceContext::signInResult(const User& user) {
    return QJsonObject{{"token", issueToken(user.id)}, {"user", user.toJson()}};
}

QString ServiceContext::setting(const QString& key, const QString& fallback) const {
    const QVariant value =
        sqlValue(db(), QStringLiteral("SELECT value FROM settings WHERE key = ?"), {key});
    // Only a missing value selects the fallback; a stored empty text is returned as it is.
    return value.isValid() ? value.toString() : fallback;
}

// The upsert relies on `key` being the table's primary key; without that uniqueness ON
// CONFLICT(key) would be an error.
void ServiceContext::setSetting(const QString& key, const QString& value) {
    sqlRun(db(),
           QStringLiteral("INSERT INTO settings (key, value) VALUES (?, ?) "
                          "ON CONFLICT(key) DO UPDATE SET value = excluded.value"),
           {key, value});
}
