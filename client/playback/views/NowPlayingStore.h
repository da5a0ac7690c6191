#pragma once

#include "store/Store.h"

namespace zefo {

struct NowPlayingState {
    bool isNowPlayingOpen = false;
    bool operator==(const NowPlayingState&) const = default;
};

// Whether the full-screen player is open.
class NowPlayingStore : public Store<NowPlayingState> {
public:
    void openNowPlaying() { setState({true}); }
    void closeNowPlaying() { setState({false}); }
};

} // namespace zefo
