#include "ClientFollows.h"

#include "MusicStores.h"
#include "audio/MpvLibrary.h"
#include "pages/CataloguePages.h"
#include "player/PlayerStore.h"
#include "presence/PresenceFeed.h"
#include "session/SessionStore.h"
#include "shell/WindowTitle.h"
#include "shell/WindowTitleKeeper.h"

namespace zefo {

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
        if (current != before)
            music.accountChanged(current, before);
        // The audio engine is loaded once there is an account to play for, off the
        // first screen's path.
        if (current.isActive)
            MpvLibrary::preload();
    });
    music.accountChanged(accountSnapshot(session.state()), AccountSnapshot{});
    return Subscription([&session, watch = std::make_shared<Subscription>(std::move(watch))] {
        watch->reset();
        session.setAfterSignIn({});
    });
}

Subscription followTokenInPages(SessionStore& session, CataloguePages& pages) {
    pages.tokenChanged();
    return session.subscribe([&pages](const SessionState& now, const SessionState& prev) {
        if (now.token != prev.token)
            pages.tokenChanged();
    });
}

NowPlaying nowPlayingOf(const PlayerState& state) {
    if (!state.track)
        return {};
    return {state.isPlaying, state.track->title, state.track->artist};
}

Subscription followPlayerInTitle(PlayerStore& player, WindowTitleKeeper& title) {
    title.setNowPlaying(nowPlayingOf(player.state()));
    return player.subscribe([&title](const PlayerState& now, const PlayerState&) {
        title.setNowPlaying(nowPlayingOf(now));
    });
}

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

} // namespace zefo
