#pragma once

#include <QJsonArray>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

namespace zefo {

// One of a listener's most played artists.
struct TopArtist {
    QString name;
    qint64 plays = 0;
    std::optional<QString> avatarUrl;
    bool operator==(const TopArtist&) const = default;
};

// The signed-in listener's own profile (`/user/profile` and the avatar calls' reply).
struct Profile {
    QString id;
    std::optional<QString> telegramId;
    QString username;
    std::optional<QString> avatarUrl; // may be relative to the service
    QJsonArray connectedPlatforms;    // carried as sent
    bool operator==(const Profile&) const = default;
};

// `/user/stats`; the screens show only the top artists.
struct ListeningStats {
    qint64 tracksListened = 0;
    std::optional<QString> topTrackId;
    qint64 topTrackPlays = 0;
    qint64 totalListeningSeconds = 0;
    std::optional<QString> topArtistName;
    qint64 topArtistPlays = 0;
    QList<TopArtist> topArtists;
    bool operator==(const ListeningStats&) const = default;
};

// Another listener's public page (`/users/{id}`).
struct PublicUser {
    QString id;
    QString username;
    std::optional<QString> avatarUrl;
    qint64 tracksListened = 0;
    QList<TopArtist> topArtists;
    bool operator==(const PublicUser&) const = default;
};

// Readers of the replies. A reply that is not an object, or lacks the id or the name, is not
// a profile: they throw std::runtime_error, which the callers report like any failed load.
// Other fields of the wrong type read as absent; list entries that are not artists are left out.
Profile readProfile(const QJsonValue& reply);
ListeningStats readListeningStats(const QJsonValue& reply);
PublicUser readPublicUser(const QJsonValue& reply);

} // namespace zefo
