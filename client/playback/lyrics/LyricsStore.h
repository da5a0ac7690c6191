#pragma once

#include "LyricsRecords.h"
#include "store/Store.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QSet>
#include <memory>

namespace zefo {

class ServiceAccess;
struct Track;

// The lyrics of the current track, fetched once per track and kept for the client's life.
// A 404 is kept as "none found"; a failure is not kept, so the next load asks again.
class LyricsStore : public Store<LyricsState> {
public:
    explicit LyricsStore(const ServiceAccess& access);
    ~LyricsStore();

    void open();
    void close();
    void toggle();

    // Makes the store show `track`: from the cache when it is there, else fetched with the
    // session token of the moment. Does nothing while the store already shows the track
    // (or is fetching it), unless the last attempt failed.
    void load(const Track& track);

    // The cached entry of a track: nullopt when nothing is cached, a null Lyrics for the
    // none-found mark.
    std::optional<std::optional<Lyrics>> cached(const QString& trackId) const;

private:
    QCoro::Task<> fetch(Track track);
    void show(const QString& trackId, const std::optional<Lyrics>& entry);

    const ServiceAccess& access_;
    QHash<QString, std::optional<Lyrics>> cache_; // a null entry is the none-found mark
    QSet<QString> inFlight_;                      // one request per track at a time
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace zefo
