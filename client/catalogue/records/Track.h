#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace zefo {

// A credited artist as YouTube Music gives it: browse id and name, either may be missing.
struct ArtistRef {
    std::optional<QString> id;
    std::optional<QString> name;
    bool operator==(const ArtistRef&) const = default;
};

// An album reference inside a YouTube Music track.
struct AlbumRef {
    QString id;
    QString title;
    bool operator==(const AlbumRef&) const = default;
};

// One playable (or listed but unplayable) track. Optional members that are nullopt are
// "absent" (or null, where the record allows null): they are not written when the track is
// stored.
struct Track {
    QString id;
    QString title;
    QString artist;
    std::optional<QString> album;
    std::optional<QString> albumId;
    std::optional<QList<ArtistRef>> artists;
    double durationSeconds = 0; // 0 or less: unknown
    std::optional<QString> coverUrl;
    std::optional<QString> streamUrl; // nullopt: the track cannot be started
    std::optional<QString> source;    // "local", "ytmusic", "yandex" or whatever the service sent

    bool operator==(const Track&) const = default;
};

} // namespace zefo

// Every member moves as plain bytes (QString and optionals of Qt containers hold no pointer
// to themselves), so a growing QList<Track> moves its block at once instead of track by
// track: the likes list runs to thousands.
Q_DECLARE_TYPEINFO(zefo::ArtistRef, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(zefo::Track, Q_RELOCATABLE_TYPE);

namespace zefo {

// Library summaries; ids are the service's own.
struct LibraryArtist {
    QString id;
    QString name;
    std::optional<QString> avatarUrl;
    int trackCount = 0;
    bool operator==(const LibraryArtist&) const = default;
};

struct LibraryAlbum {
    QString id;
    QString title;
    QString artist;
    std::optional<QString> coverUrl;
    QString year; // as the service sends it, as text
    int trackCount = 0;
    bool operator==(const LibraryAlbum&) const = default;
};

struct LibraryPlaylist {
    QString id;
    QString title;
    std::optional<QString> description;
    int trackCount = 0;
    std::optional<QString> coverUrl;
    bool operator==(const LibraryPlaylist&) const = default;
};

struct Playlist : LibraryPlaylist {
    QList<Track> tracks;
    bool operator==(const Playlist&) const = default;
};

} // namespace zefo
