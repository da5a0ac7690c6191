#pragma once

#include <QSqlDatabase>
#include <QString>

// One entry of a user's listening history (the `listens` table). Statistics, the public
// profile and the admin overview read this table; play reports and the demo seed write it.
struct Listen {
    qint64 userId = 0;
    QString trackId;
    QString title;
    QString artist;
    QString album;
    QString coverUrl;
    qint64 seconds = 0;  // how long it was listened to
    qint64 playedAt = 0; // Unix seconds
};

// False when the database did not store it.
[[nodiscard]] bool recordListen(const QSqlDatabase& db, const Listen& listen);
