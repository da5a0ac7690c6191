#pragma once

#include "account/AccountSnapshot.h"

#include "store/Subscription.h"

namespace zefo {

class MusicStores;
class SessionStore;
struct SessionState;

// What the music stores need to know of the session state.
AccountSnapshot accountSnapshot(const SessionState& state);

// Lets the music stores follow the signed-in account: the account's changes (told at once for the
// state at start, so a stored active account loads right away) and completed sign-ins (the
// session's after-sign-in hook). Sign-out shows as the token going away. Follows for as
// long as the returned subscription lives.
Subscription followAccount(SessionStore& session, MusicStores& music);

} // namespace zefo
