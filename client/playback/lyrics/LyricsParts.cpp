/*
 * Builds the store first, because the follower and the view work on it, then registers the view
 * for QML.
 */
#include "LyricsParts.h"

namespace zefo {

LyricsParts::LyricsParts(const ServiceAccess& access, PlayerStore& player)
    : store_(access)
    , follow_(store_, player, access)
    , view_(store_, player) {
    QmlSingleton<LyricsObject>::set(&view_);
}

LyricsParts::~LyricsParts() = default;

} // namespace zefo
