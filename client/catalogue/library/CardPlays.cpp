/*
 * Turns a card's play request into a queue for the track player. The three coroutines take a
 * number from the shared attempt counter, wait for a service and pass their tracks to handOver(),
 * which compares that number with the latest one. Tracks already at hand skip the wait but still
 * advance the counter, so an older answer cannot replace them.
 */
#include "CardPlays.h"

#include "lists/PlayTrackList.h"
#include "lists/TrackPlayer.h"
#include "matching/Matching.h"
#include "services/LibraryService.h"
#include "services/ServiceAccess.h"
#include "services/YtMusicService.h"
#include "stores/CatalogueStore.h"

namespace zefo {

CardPlays::CardPlays(const ServiceAccess& access, YtMusicService& ytmusic,
                     const LibraryService& library, const CatalogueStore& catalogue,
                     TrackPlayer& player)
    : access_(access)
    , ytmusic_(ytmusic)
    , library_(library)
    , catalogue_(catalogue)
    , player_(player) {}

QCoro::Task<> CardPlays::playSearch(QString query) {
    if (access_.token().isEmpty())
        co_return;
    // If play 1 is waiting when play 2 raises attempt_ to 2, answer 1 arrives with 1 != 2 and is
    // dropped.
    const int attempt = ++attempt_;
    const std::weak_ptr<int> alive = alive_;
    try {
        const YtmSearchResult result = co_await ytmusic_.search(query, 30);
        // The weak pointer expires with this object, so it is tested before a member is used after
        // the wait.
        if (!alive.expired())
            handOver(attempt, matchYtmTracks(result.tracks, catalogue_.state().tracks));
    } catch (...) {
        // A failed play does nothing.
    }
}

QCoro::Task<> CardPlays::playAlbum(QString browseId) {
    if (access_.token().isEmpty())
        co_return;
    const int attempt = ++attempt_;
    const std::weak_ptr<int> alive = alive_;
    try {
        const YtmAlbumPage album = co_await ytmusic_.album(browseId);
        if (!alive.expired())
            handOver(attempt, matchYtmTracks(album.tracks, catalogue_.state().tracks));
    } catch (...) {
    }
}

QCoro::Task<> CardPlays::playPlaylist(QString id) {
    if (access_.token().isEmpty())
        co_return;
    const int attempt = ++attempt_;
    const std::weak_ptr<int> alive = alive_;
    try {
        const Playlist playlist = co_await library_.playlist(id);
        if (!alive.expired())
            handOver(attempt, playlist.tracks);
    } catch (...) {
    }
}

void CardPlays::playTracks(const QList<Track>& tracks) {
    // Counted even for an empty list, so a waiting play is dropped although nothing new starts.
    ++attempt_;
    if (!tracks.isEmpty())
        player_.playQueue(tracks, 0);
}

void CardPlays::handOver(int attempt, const QList<Track>& tracks) {
    if (attempt != attempt_)
        return;
    const QueueHandOff handOff = queueHandOff(tracks);
    if (!handOff.tracks.isEmpty())
        player_.playQueue(handOff.tracks, handOff.start);
}

} // namespace zefo
