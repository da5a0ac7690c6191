#pragma once

// How the client's halves follow each other: the music follows the signed-in account, the
// window title follows the player.

#include "account/AccountSnapshot.h"
#include "store/Subscription.h"

namespace zefo {

class CataloguePages;
class CrossDevice;
class MusicStores;
class PlayerStore;
class PresenceFeed;
class SessionStore;
class UpdateChecks;
class UpdateStore;
class WindowTitleKeeper;
struct NowPlaying;
struct PlayerState;
struct PresencePlayback;
struct SessionState;

// What the music stores need to know of the session state.
AccountSnapshot accountSnapshot(const SessionState& state);

// Lets the music stores follow the signed-in account: the account's changes (told at once for the
// state at start, so a stored active account loads right away) and completed sign-ins (the
// session's after-sign-in hook). Sign-out shows as the token going away. Follows for as
// long as the returned subscription lives.
Subscription followAccount(SessionStore& session, MusicStores& music);

// Tells the album, artist and playlist pages every change of the session token. Follows for
// as long as the returned subscription lives.
Subscription followTokenInPages(SessionStore& session, CataloguePages& pages);

// Tells the player session and connection every change of the session token (sign-in,
// sign-out, another account), starting with the token now. Follows for as long as the
// returned subscription lives.
Subscription followTokenInCrossDevice(SessionStore& session, CrossDevice& devices);

// What the window title needs of the player: whether it plays, and the track's title and
// artist text.
NowPlaying nowPlayingOf(const PlayerState& state);

// Keeps the window title in step with the player's track and playing state, starting with
// the state now. Follows for as long as the returned subscription lives.
Subscription followPlayerInTitle(PlayerStore& player, WindowTitleKeeper& title);

// What the Discord presence feed needs of the player.
PresencePlayback presencePlaybackOf(const PlayerState& state);

// Hands the presence feed every change of the player, starting with the state now (which
// mounts the feed). Follows for as long as the returned subscription lives.
Subscription followPlayerInPresence(PlayerStore& player, PresenceFeed& feed);

// The update checks run by the shell's schedule and the project menu go to the update flow,
// whose checks mark the menu; where the program cannot replace itself, the menu says how it
// is updated instead. Follows for as long as the returned subscription lives.
Subscription followUpdateChecks(UpdateStore& update, UpdateChecks& checks);

} // namespace zefo
