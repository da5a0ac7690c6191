#pragma once

#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace zefo {

class ApiAddresses;

// The service's part of the overview: its featured playlists and its new releases.
struct FeaturedPlaylist {
    QString id;
    QString title;
    QString description; // "" when absent
    bool operator==(const FeaturedPlaylist&) const = default;
};

struct FeedRelease {
    QString id;
    QString title;
    std::optional<QString> coverUrl;
    QStringList artists; // the names, in order
    bool operator==(const FeedRelease&) const = default;
};

struct OverviewFeed {
    QList<FeaturedPlaylist> playlists;
    QList<FeedRelease> releases;
    bool operator==(const OverviewFeed&) const = default;
};

// The reply of GET /overview/feed; members of the wrong shape read as empty.
OverviewFeed overviewFeed(const QJsonValue& reply, const ApiAddresses& addresses);

// A fixed editorial card: its title and description are catalog keys, its query is sent to
// YouTube Music search as it stands.
struct EditorialCard {
    QString titleKey;
    QString descriptionKey;
    QString query;
};

// The ten editorial cards, in the order they are shown.
const QList<EditorialCard>& editorialCards();

} // namespace zefo
