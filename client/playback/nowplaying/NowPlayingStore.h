#pragma once

#include "store/Store.h"

namespace zefo {

class PlayerStore;

struct NowPlayingState {
    bool isNowPlayingOpen = false;
    bool operator==(const NowPlayingState&) const = default;
};

// Whether the full-screen player is open. It closes when nothing is current any more.
class NowPlayingStore : public Store<NowPlayingState> {
public:
    explicit NowPlayingStore(PlayerStore& player);

    void openNowPlaying() { setState({true}); }
    void closeNowPlaying() { setState({false}); }

private:
    Subscription playerWatch_;
};

} // namespace zefo
