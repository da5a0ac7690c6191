#pragma once

#include "account/AccountSnapshot.h"
#include "store/Store.h"

#include <functional>

namespace zefo {

class LyricsStore;
class PlayerStore;
class ServiceAccess;

// While the lyrics are wanted, the lyrics store follows the player's current track: it
// loads whenever the track changes, the panel opens or a session token arrives, as long as
// there is both a track and a token.
class CurrentTrackLyrics {
public:
    CurrentTrackLyrics(LyricsStore& lyrics, PlayerStore& player, const ServiceAccess& access);
    ~CurrentTrackLyrics();
    CurrentTrackLyrics(const CurrentTrackLyrics&) = delete;
    CurrentTrackLyrics& operator=(const CurrentTrackLyrics&) = delete;

    void accountChanged(const AccountSnapshot& now, const AccountSnapshot& prev);

private:
    void loadCurrent();

    LyricsStore& lyrics_;
    PlayerStore& player_;
    const ServiceAccess& access_;
    Subscription playerWatch_;
    Subscription lyricsWatch_;
};

} // namespace zefo
