/*
 * Acts on the edges between two account snapshots, so equal snapshots start and clear nothing.
 */
#include "CatalogueAccountWiring.h"

#include "stores/CatalogueStore.h"
#include "stores/LikesStore.h"

namespace zefo {

void CatalogueAccountWiring::accountChanged(const AccountSnapshot& now,
                                            const AccountSnapshot& prev) {
    if (now.isActive && !prev.isActive) {
        catalogue_.load();
        catalogue_.loadDiscover();
        likes_.load();
    }
    // Losing the active status while keeping the token leaves the likes in place.
    if (prev.hasToken && !now.hasToken)
        likes_.clear();
}

void CatalogueAccountWiring::signInCompleted() {
    likes_.load(true);
}

} // namespace zefo
