/*
 * Serves lyrics by track from a cache, or by a request whose answer may arrive after the store has
 * moved on. load() sets the state to the wanted track first, then fetch() files its answer under
 * its own track's id and touches the visible state only if that id is still current. An id stays
 * in inFlight_ while its request is out, which keeps load() from sending a second one.
 */
#include "LyricsStore.h"

#include "LyricsRecords.h"
#include "api/ApiError.h"
#include "records/Track.h"
#include "services/ServiceAccess.h"

namespace zefo {

LyricsStore::LyricsStore(const ServiceAccess& access)
    : access_(access) {}

LyricsStore::~LyricsStore() = default;

void LyricsStore::open() {
    update([](LyricsState& s) { s.isOpen = true; });
}

void LyricsStore::close() {
    update([](LyricsState& s) { s.isOpen = false; });
}

void LyricsStore::toggle() {
    update([](LyricsState& s) { s.isOpen = !s.isOpen; });
}

std::optional<std::optional<Lyrics>> LyricsStore::cached(const QString& trackId) const {
    const auto found = cache_.constFind(trackId);
    if (found == cache_.constEnd())
        return std::nullopt;
    return *found;
}

void LyricsStore::load(const Track& track) {
    const LyricsState& s = state();
    if (s.trackId == track.id && s.status != LyricsStatus::Error)
        return;
    if (const auto entry = cached(track.id)) {
        show(track.id, *entry);
        return;
    }
    // The old lyrics go together with the old id, so they are never shown under the new track.
    // fetch() later compares its id with the one set here.
    update([&](LyricsState& next) {
        next.trackId = track.id;
        next.lyrics.reset();
        next.status = LyricsStatus::Loading;
    });
    // Back to a track whose request is still out: its answer will do.
    if (!inFlight_.contains(track.id))
        fetch(track);
}

void LyricsStore::show(const QString& trackId, const std::optional<Lyrics>& entry) {
    update([&](LyricsState& next) {
        next.trackId = trackId;
        next.lyrics = entry;
        next.status = entry ? LyricsStatus::Ready : LyricsStatus::Missing;
    });
}

// The track is taken by value because the coroutine can outlive the reference given to load().
QCoro::Task<> LyricsStore::fetch(Track track) {
    const std::weak_ptr<int> alive = alive_;
    const QString id = track.id;
    inFlight_.insert(id);
    std::optional<std::optional<Lyrics>> entry; // unset: the request failed
    try {
        entry = lyricsFromJson(co_await access_.get(lyricsRequestPath(track)));
    } catch (const ApiError& error) {
        // Sets the outer optional around an empty inner one: an answer of "none", which is cached,
        // unlike a failure.
        if (error.status() == 404)
            entry = std::optional<Lyrics>();
    } catch (...) {
        // Any other failure: shown as an error, asked again on the next load.
    }
    // The store may have been destroyed during the wait, so no member may be used before this
    // check.
    if (alive.expired())
        co_return;
    inFlight_.remove(id);
    if (entry)
        cache_.insert(id, *entry); // also for a track the store has moved away from
    // If A was requested and B is wanted by now, A's answer stays in the cache and B's state is
    // left alone.
    if (state().trackId != id)
        co_return;
    if (entry)
        show(id, *entry);
    else
        update([](LyricsState& next) { next.status = LyricsStatus::Error; });
}

} // namespace zefo
