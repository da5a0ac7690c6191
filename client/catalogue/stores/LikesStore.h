#pragma once

#include "records/Track.h"
#include "store/SharedResult.h"
#include "store/Store.h"

#include <QCoro/QCoroTask>
#include <QFuture>
#include <QSet>
#include <optional>

namespace zefo {

class LibraryService;
class ServiceAccess;

struct LikesState {
    QList<Track> tracks; // liked-track form, service order; a new like first
    QSet<QString> likedIds;
    bool isLoading = false;
    bool isLoaded = false;
    bool operator==(const LikesState&) const = default;
};

// The signed-in user's liked tracks, with optimistic like and unlike.
class LikesStore : public Store<LikesState> {
public:
    LikesStore(const ServiceAccess& access, const LibraryService& library);

    // One load in flight, handed to every caller (also a forced one).
    QFuture<void> load(bool force = false);
    // Publishes the change at once; a refused request puts back the lists as they were
    // before this call. The future settles when the service has answered.
    QFuture<void> toggle(const Track& track);
    void clear();

    bool isLiked(const QString& trackId) const { return state().likedIds.contains(trackId); }

private:
    QCoro::Task<> runLoad(QString token);
    QCoro::Task<> send(bool wasLiked, Track liked, LikesState snapshot);

    const ServiceAccess& access_;
    const LibraryService& library_;
    SharedLoad loading_;
};

} // namespace zefo
