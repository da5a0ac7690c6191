/*
 * Links stores that do not know each other by turning one side's state changes into calls on the
 * other. The account, token, title and presence links first pass on the current state and then
 * subscribe, since a subscription alone would miss what was already there. The update link joins
 * both directions: the shell's checks start the update flow, and its progress comes back to them.
 * Each link captures references, so both stores must outlive the returned subscription.
 */
#include "ClientFollows.h"

#include <array>

#include "MusicStores.h"
#include "audio/MpvLibrary.h"
#include "pages/CataloguePages.h"
#include "player/PlayerStore.h"
#include "presence/PresenceFeed.h"
#include "session/SessionStore.h"
#include "shell/UpdateChecks.h"
#include "shell/WindowTitle.h"
#include "shell/WindowTitleKeeper.h"
#include "update/UpdateStore.h"

namespace zefo {

// An empty token counts as none, and an account is active only with a token, a loaded user and the
// exact status "active". A token whose user is not loaded yet gives {true, false}, and a user
// without a token gives {false, false}.
AccountSnapshot accountSnapshot(const SessionState& state) {
    const bool hasToken = state.token && !state.token->isEmpty();
    const bool active =
        hasToken && state.user &&
        state.user->value(QStringLiteral("status")).toString() == QStringLiteral("active");
    return AccountSnapshot{hasToken, active};
}

Subscription followAccount(SessionStore& session, MusicStores& music) {
    session.setAfterSignIn([&music] { music.signInCompleted(); });
    auto watch = session.subscribe([&music](const SessionState& now, const SessionState& prev) {
        const AccountSnapshot current = accountSnapshot(now);
        const AccountSnapshot before = accountSnapshot(prev);
        // Snapshots are compared rather than whole states, so an edit such as a new avatar does
        // not reach the music stores. The preload below is outside this test and runs on every
        // session change while the account is active, so it has to bear repeated calls.
        if (current != before)
            music.accountChanged(current, before);
        // The audio engine is loaded once there is an account to play for, off the
        // first screen's path.
        if (current.isActive)
            MpvLibrary::preload();
    });
    // The empty snapshot stands for "nobody before", which makes an account already present look
    // like a fresh arrival. This call does not preload the audio engine.
    music.accountChanged(accountSnapshot(session.state()), AccountSnapshot{});
    // The shared pointer lets copies of the closure own the same watch. Ending the link also
    // clears the hook, which would otherwise keep a reference to music.
    return Subscription([&session, watch = std::make_shared<Subscription>(std::move(watch))] {
        watch->reset();
        session.setAfterSignIn({});
    });
}

// The pages are told only that the token changed, without its value.
Subscription followTokenInPages(SessionStore& session, CataloguePages& pages) {
    pages.tokenChanged();
    return session.subscribe([&pages](const SessionState& now, const SessionState& prev) {
        if (now.token != prev.token)
            pages.tokenChanged();
    });
}

Subscription followTokenInCrossDevice(SessionStore& session, CrossDevice& devices) {
    // An absent token is handed over as an empty string, so signing in reads as a change from ""
    // to the new token.
    const auto token = [](const SessionState& state) { return state.token.value_or(QString()); };
    devices.tokenChanged(token(session.state()), QString());
    return session.subscribe([&devices, token](const SessionState& now, const SessionState& prev) {
        if (now.token != prev.token)
            devices.tokenChanged(token(now), token(prev));
    });
}

// Without a track the result is a default value, even if the state says it is playing.
NowPlaying nowPlayingOf(const PlayerState& state) {
    if (!state.track)
        return {};
    return {state.isPlaying, state.track->title, state.track->artist};
}

Subscription followPlayerInTitle(PlayerStore& player, WindowTitleKeeper& title) {
    title.setNowPlaying(nowPlayingOf(player.state()));
    // Nothing is filtered here: the keeper is called on every player change, including those that
    // leave title and artist alone.
    return player.subscribe([&title](const PlayerState& now, const PlayerState&) {
        title.setNowPlaying(nowPlayingOf(now));
    });
}

// Position and playing state are filled in even when there is no track.
PresencePlayback presencePlaybackOf(const PlayerState& state) {
    PresencePlayback playback{std::nullopt, state.positionSeconds, state.isPlaying};
    if (const auto& track = state.track)
        playback.track =
            PresencePlayback::Track{track->id,    track->title,           track->artist,
                                    track->album, track->durationSeconds, track->coverUrl};
    return playback;
}

Subscription followPlayerInPresence(PlayerStore& player, PresenceFeed& feed) {
    feed.playerChanged(presencePlaybackOf(player.state()));
    return player.subscribe([&feed](const PlayerState& now, const PlayerState&) {
        feed.playerChanged(presencePlaybackOf(now));
    });
}

// A check asked for by the shell runs update.check(), and the start and finish callbacks then
// report it back, so checks begun elsewhere in the update flow are reported the same way.
Subscription followUpdateChecks(UpdateStore& update, UpdateChecks& checks) {
    checks.setChecker([&update] { update.check(); });
    auto follows = std::make_shared<std::array<Subscription, 3>>(std::array<Subscription, 3>{
        update.onCheckStarted([&checks] { checks.checkStarted(); }),
        update.onCheckFinished([&checks](const QString& status) { checks.checkFinished(status); }),
        update.onSupportKnown([&checks](UpdateSupport::Value support) {
            // Any other support value gives an empty note, which replaces one set earlier.
            checks.setUnavailableNote(support == UpdateSupport::PackageManager
                                          ? QStringLiteral("pages.settings.updates.package_manager")
                                      : support == UpdateSupport::DevelopmentBuild
                                          ? QStringLiteral("pages.settings.updates.dev")
                                          : QString());
        })});
    // The checker goes first, so no new check can be started through this link while its three
    // callbacks are being dropped.
    return Subscription([follows, &checks] {
        checks.setChecker({});
        for (Subscription& follow : *follows)
            follow = Subscription();
    });
}

} // namespace zefo
