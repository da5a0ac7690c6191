#pragma once

#include "account/AccountSnapshot.h"

namespace zefo {

class PlayerStore;

// The shell's duties towards the player: pause a playing player when the account stops
// being signed in and active; empty it and forget the stored playback on sign-out.
class PlayerAccountWiring {
public:
    explicit PlayerAccountWiring(PlayerStore& player)
        : player_(player) {}

    void accountChanged(const AccountSnapshot& now, const AccountSnapshot& prev);

private:
    PlayerStore& player_;
};

} // namespace zefo
