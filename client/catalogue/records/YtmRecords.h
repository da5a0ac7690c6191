#pragma once

#include "Track.h"

namespace zefo {

// What the YouTube Music bridge returns before anything becomes a Track.
struct YtmTrack {
    std::optional<QString> videoId;
    QString title;
    QString artist;
    QList<ArtistRef> artists;
    std::optional<AlbumRef> album;
    double durationSeconds = 0;
    std::optional<QString> coverUrl;
    std::optional<QString> streamUrl; // absolute, or nullopt when the service sent no path
    bool operator==(const YtmTrack&) const = default;
};

struct YtmArtist {
    QString browseId;
    QString name;
    std::optional<QString> avatarUrl;
    bool operator==(const YtmArtist&) const = default;
};

struct YtmAlbum {
    QString browseId;
    QString title;
    std::optional<QString> artist;
    QList<ArtistRef> artists;
    QString year; // as sent; empty when absent
    std::optional<QString> coverUrl;
    bool operator==(const YtmAlbum&) const = default;
};

struct YtmArtistPage {
    QString browseId;
    QString name;
    QString description;
    std::optional<QString> avatarUrl;
    QList<YtmTrack> topTracks;
    QList<YtmAlbum> albums;
    QList<YtmAlbum> singles;
    bool operator==(const YtmArtistPage&) const = default;
};

struct YtmAlbumPage {
    QString browseId;
    QString title;
    std::optional<QString> artist;
    QList<ArtistRef> artists;
    QString year;
    std::optional<QString> coverUrl;
    QList<YtmTrack> tracks;
    bool operator==(const YtmAlbumPage&) const = default;
};

struct YtmSearchResult {
    QList<YtmTrack> tracks;
    QList<YtmArtist> artists;
    QList<YtmAlbum> albums;
};

struct ExploreFeed {
    QList<YtmAlbum> newReleases;
    QList<YtmTrack> trending;
    QList<YtmArtist> artists;
};

} // namespace zefo
