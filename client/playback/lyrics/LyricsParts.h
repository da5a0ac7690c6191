#pragma once

#include "LyricsObject.h"
#include "LyricsStore.h"
#include "LyricsTrackFollow.h"

namespace zefo {

// The lyrics side of the music stores: the store, its following of the current track, and
// its QML face, which becomes the `Lyrics` singleton.
class LyricsParts {
public:
    LyricsParts(const ServiceAccess& access, PlayerStore& player);
    ~LyricsParts();

    LyricsStore& store() { return store_; }
    LyricsObject& view() { return view_; }
    void accountChanged(const AccountSnapshot& now, const AccountSnapshot& prev) {
        follow_.accountChanged(now, prev);
    }

private:
    LyricsStore store_;
    LyricsTrackFollow follow_;
    LyricsObject view_;
};

} // namespace zefo
