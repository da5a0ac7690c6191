#pragma once

#include "account/AccountSnapshot.h"
#include "store/Store.h"

#include <functional>

namespace zefo {

class MusicStores;
class SessionStore;
struct SessionState;

// What the music stores need to know of the session state.
AccountSnapshot accountSnapshot(const SessionState& state);

// Lets the music stores follow the session: the account's changes (told at once for the
// state at start, so a stored active account loads right away) and completed sign-ins (the
// session's after-sign-in hook). Sign-out shows as the token going away. Returns the
// operation that stops following.
std::function<void()> followSession(SessionStore& session, MusicStores& music);

} // namespace zefo
