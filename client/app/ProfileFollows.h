#pragma once

#include "store/Subscription.h"

namespace zefo {

class ProfileStore;
class SessionStore;

// The own profile follows the account: sign-out forgets it, and a changed or removed photo
// becomes the account's avatar at once (the top bar's profile button shows it). Follows for
// as long as the returned subscription lives.
Subscription followProfile(SessionStore& session, ProfileStore& profile);

} // namespace zefo
