#pragma once

#include "records/Track.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <memory>

namespace zefo {

class CatalogueStore;
class LibraryService;
class ServiceAccess;
class TrackPlayer;
class YtMusicService;

// What the play buttons of carousel and grid cards play. Each runs only with a session
// token; a failure does nothing, and a newer play makes an older one that is still waiting
// for its answer drop it. YouTube Music tracks are matched against the catalogue's tracks
// and handed over playable only, from the first.
class CardPlays {
public:
    CardPlays(const ServiceAccess& access, YtMusicService& ytmusic, const LibraryService& library,
              const CatalogueStore& catalogue, TrackPlayer& player);

    // The first 30 results of a YouTube Music search.
    QCoro::Task<> playSearch(QString query);
    // A YouTube Music album by its browse id.
    QCoro::Task<> playAlbum(QString browseId);
    // A library or featured playlist of the service.
    QCoro::Task<> playPlaylist(QString id);
    // Tracks already at hand, in their full player copies, from the first; nothing when empty.
    void playTracks(const QList<Track>& tracks);

private:
    // Hands `tracks` over when play `attempt` is still the latest.
    void handOver(int attempt, const QList<Track>& tracks);

    const ServiceAccess& access_;
    YtMusicService& ytmusic_;
    const LibraryService& library_;
    const CatalogueStore& catalogue_;
    TrackPlayer& player_;
    int attempt_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace zefo
