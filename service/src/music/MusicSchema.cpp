/*
 * Creates the music tables and indexes in one script. Catalogue tables stand on their own, while
 * playlists, likes, player state and wave feedback hang on a users table that this script doesn't
 * create.
 */
#include "music/Music.h"

#include "core/Sql.h"

// IF NOT EXISTS makes a repeated run harmless to stored rows, but it also means that a column
// added here won't reach a table that already exists. The keys carry behaviour used elsewhere:
// UNIQUE (user_id, track_id) is what lets the seeding of likes skip duplicates, and the (user_id,
// device_id) keys let a pushed session replace the device's previous one. likes.track_id has no
// foreign key, because liked tracks may come from outside the catalogue, so each like carries its
// own title, artist and cover.
bool createMusicSchema(const QSqlDatabase& db) {
    return sqlScript(db, QStringLiteral(R"sql(
CREATE TABLE IF NOT EXISTS artists (
    id TEXT PRIMARY KEY,
    name TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS albums (
    id TEXT PRIMARY KEY,
    title TEXT NOT NULL,
    artist_id TEXT NOT NULL,
    artist TEXT NOT NULL,
    year INTEGER
);
CREATE TABLE IF NOT EXISTS tracks (
    id TEXT PRIMARY KEY,
    position INTEGER NOT NULL,
    title TEXT NOT NULL,
    artist TEXT NOT NULL,
    artist_id TEXT NOT NULL,
    album_id TEXT,
    album TEXT,
    duration INTEGER NOT NULL,
    playable INTEGER NOT NULL,
    lyrics TEXT NOT NULL DEFAULT 'none',
    mood TEXT NOT NULL,
    language TEXT NOT NULL,
    search_text TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS tracks_position ON tracks(position);
CREATE TABLE IF NOT EXISTS playlists (
    id TEXT PRIMARY KEY,
    owner_id INTEGER REFERENCES users(id) ON DELETE CASCADE,
    title TEXT NOT NULL,
    description TEXT,
    featured INTEGER NOT NULL DEFAULT 0,
    created_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS playlist_tracks (
    playlist_id TEXT NOT NULL REFERENCES playlists(id) ON DELETE CASCADE,
    position INTEGER NOT NULL,
    track_id TEXT NOT NULL,
    PRIMARY KEY (playlist_id, position)
);
CREATE TABLE IF NOT EXISTS likes (
    id INTEGER PRIMARY KEY,
    user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    track_id TEXT NOT NULL,
    title TEXT NOT NULL,
    artist TEXT NOT NULL,
    album TEXT,
    duration REAL NOT NULL DEFAULT 0,
    cover_url TEXT,
    stream_url TEXT,
    source TEXT NOT NULL,
    liked_at INTEGER NOT NULL,
    UNIQUE (user_id, track_id)
);
CREATE TABLE IF NOT EXISTS player_sessions (
    user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    device_id TEXT NOT NULL,
    snapshot TEXT NOT NULL,
    updated_at INTEGER NOT NULL,
    PRIMARY KEY (user_id, device_id)
);
CREATE TABLE IF NOT EXISTS player_devices (
    user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    device_id TEXT NOT NULL,
    device_name TEXT,
    device_type TEXT,
    last_active INTEGER NOT NULL,
    PRIMARY KEY (user_id, device_id)
);
CREATE TABLE IF NOT EXISTS wave_feedback (
    id INTEGER PRIMARY KEY,
    user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    track_id TEXT NOT NULL,
    kind TEXT NOT NULL,
    played_seconds INTEGER NOT NULL,
    artist TEXT,
    created_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS wave_feedback_user ON wave_feedback(user_id, kind)
)sql"));
}
