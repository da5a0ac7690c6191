/*
 * Holds the liked tracks together with a set of their ids for quick lookup, and changes both in
 * the same update so that they agree. load() replaces them with the service's list, while toggle()
 * edits them first and lets send() tell the service afterwards. Failures end inside the
 * coroutines: a failed load clears its flags and a failed send restores the lists.
 */
#include "LikesStore.h"

#include "records/TrackForms.h"
#include "services/LibraryService.h"
#include "store/SharedResult.h"

namespace zefo {

LikesStore::LikesStore(const ServiceAccess& access, const LibraryService& library)
    : access_(access)
    , library_(library) {}

QFuture<void> LikesStore::load(bool force) {
    // Taken before the request so that runLoad() can tell whether the answer still belongs to the
    // current account.
    const QString token = access_.token();
    if (token.isEmpty())
        return QtFuture::makeReadyFuture();
    if (loading_.isRunning())
        return loading_.current();
    if (state().isLoaded && !force)
        return QtFuture::makeReadyFuture();
    update([](LikesState& s) { s.isLoading = true; });
    return loading_.start([&] { return runLoad(token); });
}

QCoro::Task<> LikesStore::runLoad(QString token) {
    try {
        const QList<Track> tracks = co_await library_.likes();
        // An answer for an account that has signed out meanwhile is dropped.
        if (access_.token() == token) {
            update([&](LikesState& s) {
                s.tracks = tracks;
                s.likedIds.clear();
                for (const Track& track : tracks)
                    s.likedIds.insert(track.id);
                s.isLoading = false;
                s.isLoaded = true;
            });
        } else {
            update([](LikesState& s) { s.isLoading = false; });
        }
    } catch (...) {
        // The lists stay as they were; with isLoaded false the next plain load() tries again.
        update([](LikesState& s) {
            s.isLoading = false;
            s.isLoaded = false;
        });
    }
}

QFuture<void> LikesStore::toggle(const Track& track) {
    if (access_.token().isEmpty())
        return QtFuture::makeReadyFuture();
    // Copied before the change, because send() needs the earlier lists if the request fails.
    const LikesState snapshot = state();
    // Decides both the local edit and the request: a liked id is removed and sent as unlike, any
    // other is put first and sent as like.
    const bool wasLiked = snapshot.likedIds.contains(track.id);
    const Track liked = likedTrackForm(track);
    update([&](LikesState& s) {
        if (wasLiked) {
            s.likedIds.remove(track.id);
            s.tracks.removeIf([&](const Track& t) { return t.id == track.id; });
        } else {
            s.likedIds.insert(track.id);
            s.tracks.prepend(liked);
        }
    });
    return shareTask(send(wasLiked, liked, snapshot));
}

// The arguments are taken by value because the coroutine outlives the locals of toggle().
QCoro::Task<> LikesStore::send(bool wasLiked, Track liked, LikesState snapshot) {
    try {
        if (wasLiked)
            co_await library_.unlike(liked.id);
        else
            co_await library_.like(liked);
    } catch (...) {
        // Only the lists go back; the loading flags may have changed since the snapshot and keep
        // their present values.
        update([&](LikesState& s) {
            s.tracks = snapshot.tracks;
            s.likedIds = snapshot.likedIds;
        });
    }
}

// Leaves isLoading alone, since a load still running resets it when it ends.
void LikesStore::clear() {
    update([](LikesState& s) {
        s.tracks.clear();
        s.likedIds.clear();
        s.isLoaded = false;
    });
}

} // namespace zefo
