/*
 * Builds the track actions on top of the player adapter, which is therefore declared first, and
 * publishes them to QML.
 */
#include "TrackListParts.h"

namespace zefo {

TrackListParts::TrackListParts(PlayerStore& player, LikesStore* likes)
    : player_(player)
    , actions_(player_, likes) {
    QmlSingleton<TrackActions>::set(&actions_);
}

TrackListParts::~TrackListParts() = default;

} // namespace zefo
