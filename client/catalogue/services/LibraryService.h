#pragma once

#include "ServiceAccess.h"
#include "records/Track.h"

namespace zefo {

// The signed-in user's library: likes, recently played, artists, albums and playlists.
class LibraryService {
public:
    explicit LibraryService(const ServiceAccess& access)
        : access_(access) {}

    QCoro::Task<QList<Track>> likes() const;
    QCoro::Task<QList<Track>> recentlyPlayed(int limit = 30) const;
    QCoro::Task<QList<LibraryArtist>> artists() const;
    QCoro::Task<QList<LibraryAlbum>> albums() const;
    QCoro::Task<QList<LibraryPlaylist>> playlists() const;
    QCoro::Task<Playlist> playlist(QString id) const;
    // `liked` is a track in liked-track form.
    QCoro::Task<> like(Track liked) const;
    QCoro::Task<> unlike(QString trackId) const;

private:
    const ServiceAccess& access_;
};

} // namespace zefo
