#pragma once

#include "AccountSnapshot.h"

namespace zefo {

class CatalogueStore;
class LikesStore;

// The application root's duties towards the catalogue stores: when the account becomes
// signed in and active, load the catalogue, the discover list and the likes; after every
// completed sign-in, reload the likes; on sign-out, forget them.
class CatalogueAccountWiring {
public:
    CatalogueAccountWiring(CatalogueStore& catalogue, LikesStore& likes)
        : catalogue_(catalogue)
        , likes_(likes) {}

    void accountChanged(const AccountSnapshot& now, const AccountSnapshot& prev);
    void signInCompleted();

private:
    CatalogueStore& catalogue_;
    LikesStore& likes_;
};

} // namespace zefo
