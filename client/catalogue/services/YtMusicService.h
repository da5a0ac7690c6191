#pragma once

#include "ExploreCache.h"
#include "ServiceAccess.h"
#include "records/YtmRecords.h"

namespace zefo {

// The YouTube Music bridge served by the service, with the explore cache.
class YtMusicService {
public:
    explicit YtMusicService(const ServiceAccess& access, ExploreCache::Clock clock = {})
        : access_(access)
        , explore_(std::move(clock)) {}

    QCoro::Task<YtmSearchResult> search(QString query, int limit = 20) const;
    QCoro::Task<YtmArtistPage> artist(QString browseId) const;
    QCoro::Task<YtmAlbumPage> album(QString browseId) const;
    QCoro::Task<YtmTrack> track(QString videoId) const;
    // The shared explore request of the current token (see ExploreCache).
    QFuture<ExploreFeed> explore();
    // Absolute address of a fresh stream link.
    QCoro::Task<QString> streamLink(QString videoId) const;
    // The wave feed as playable "ytmusic:" tracks.
    QCoro::Task<QList<Track>> waveFeed(QString language, QString mood) const;

private:
    QCoro::Task<ExploreFeed> fetchExplore() const;

    const ServiceAccess& access_;
    ExploreCache explore_;
};

} // namespace zefo
