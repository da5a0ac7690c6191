#pragma once

#include <QJsonArray>
#include <QJsonObject>

class ServiceContext;

// A user's most played artists from the listening history: [{name, plays, avatar_url}].
QJsonArray topArtists(ServiceContext& context, qint64 userId, int limit);
// The statistics reply of /user/stats.
QJsonObject listeningStats(ServiceContext& context, qint64 userId);
// Most played tracks since `since` (all users when userId is 0):
// [{track_id, title, artist, cover_url, listens}].
QJsonArray topTracks(ServiceContext& context, qint64 userId, qint64 since, int limit);
