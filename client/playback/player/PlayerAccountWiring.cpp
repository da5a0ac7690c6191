/*
 * Compares two account snapshots, so that each duty runs at the change itself and not on later
 * updates.
 */
#include "PlayerAccountWiring.h"

#include "PlayerStore.h"

namespace zefo {

void PlayerAccountWiring::accountChanged(const AccountSnapshot& now, const AccountSnapshot& prev) {
    if (prev.isActive && !now.isActive && player_.state().isPlaying)
        player_.togglePlay();
    if (prev.hasToken && !now.hasToken)
        player_.resetForSignOut();
}

} // namespace zefo
