#pragma once

#include "records/Track.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zefo {

// Which result groups the search screen shows.
namespace SearchFilter {
Q_NAMESPACE
QML_ELEMENT
enum Value { All, Tracks, Albums, Artists, Playlists, Users };
Q_ENUM_NS(Value)
} // namespace SearchFilter

struct SearchArtist {
    QString id;
    QString name;
    QString avatarUrl;
    QString link; // "" when the entry opens nothing
    bool operator==(const SearchArtist&) const = default;
};

struct SearchAlbum {
    QString id;
    QString title;
    QString coverUrl;
    int year = 0;     // 0 when unknown
    QString subtitle; // "" when there is none
    QString link;
    bool operator==(const SearchAlbum&) const = default;
};

struct SearchPlaylist {
    QString id;
    QString title;
    QString description;
    int trackCount = 0;
    bool operator==(const SearchPlaylist&) const = default;
};

struct SearchUser {
    QString id;
    QString username;
    QString avatarUrl;
    bool operator==(const SearchUser&) const = default;
};

// One search's answer, its groups in the order they are shown.
struct SearchResults {
    QList<Track> tracks;
    QList<SearchArtist> artists;
    QList<SearchAlbum> albums;
    QList<SearchPlaylist> playlists;
    QList<SearchUser> users;
    bool operator==(const SearchResults&) const = default;
};

} // namespace zefo
