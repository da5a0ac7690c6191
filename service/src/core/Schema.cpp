/*
 * Creates the core tables and indexes with one script that can run at each start, since IF NOT
 * EXISTS leaves existing tables and their rows alone. For the same reason, editing a column or
 * CHECK here does not change a database that already has the table. Most tables hang off users:
 * deleting a user removes their sessions, avatars, bot codes, handoffs and listens, while jobs
 * stay with user_id set to NULL and the username kept.
 */
#include "core/Schema.h"

#include "core/Sql.h"

bool createCoreSchema(const QSqlDatabase& db) {
    return sqlScript(db, QStringLiteral(R"sql(
PRAGMA foreign_keys = ON;
CREATE TABLE IF NOT EXISTS settings (
    key TEXT PRIMARY KEY,
    value TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS users (
    id INTEGER PRIMARY KEY,
    username TEXT NOT NULL,
    email TEXT UNIQUE COLLATE NOCASE,
    telegram_id INTEGER UNIQUE,
    password_hash TEXT,
    avatar_id INTEGER,
    role TEXT NOT NULL DEFAULT 'user' CHECK (role IN ('admin', 'user')),
    status TEXT NOT NULL DEFAULT 'active' CHECK (status IN ('active', 'pending', 'banned')),
    created_at INTEGER NOT NULL,
    last_active_at INTEGER
);
CREATE TABLE IF NOT EXISTS sessions (
    token_hash TEXT PRIMARY KEY,
    user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    created_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS avatars (
    id INTEGER PRIMARY KEY,
    user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    mime TEXT NOT NULL,
    data BLOB NOT NULL,
    created_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS bot_codes (
    code TEXT PRIMARY KEY,
    expires_at INTEGER NOT NULL,
    user_id INTEGER REFERENCES users(id) ON DELETE CASCADE
);
CREATE TABLE IF NOT EXISTS handoffs (
    code_hash TEXT PRIMARY KEY,
    user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    challenge TEXT NOT NULL,
    expires_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS listens (
    id INTEGER PRIMARY KEY,
    user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    track_id TEXT NOT NULL,
    title TEXT NOT NULL,
    artist TEXT NOT NULL,
    album TEXT,
    cover_url TEXT,
    seconds INTEGER NOT NULL DEFAULT 0,
    played_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS listens_user ON listens(user_id, played_at);
CREATE INDEX IF NOT EXISTS listens_time ON listens(played_at);
CREATE TABLE IF NOT EXISTS jobs (
    id INTEGER PRIMARY KEY,
    kind TEXT NOT NULL,
    status TEXT NOT NULL,
    user_id INTEGER REFERENCES users(id) ON DELETE SET NULL,
    username TEXT NOT NULL,
    stage TEXT,
    attempts INTEGER NOT NULL DEFAULT 0,
    max_attempts INTEGER NOT NULL DEFAULT 3,
    progress INTEGER NOT NULL DEFAULT 0,
    error TEXT,
    fail_at INTEGER,
    created_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS audit (
    id INTEGER PRIMARY KEY,
    admin_id INTEGER,
    admin_username TEXT NOT NULL,
    action TEXT NOT NULL,
    target_label TEXT,
    details TEXT NOT NULL DEFAULT '{}',
    created_at INTEGER NOT NULL
)
)sql"));
}
