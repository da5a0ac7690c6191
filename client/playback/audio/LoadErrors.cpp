/*
 * Decides whether playback moves past a track that failed to load, and maps known failure texts to
 * catalog keys.
 */
#include "LoadErrors.h"

#include "player/PlayerState.h"

#include <QList>
#include <utility>

namespace zefo {

bool maySkipLoadError(const PlayerState& state, int streak) {
    // With three entries in order and cursor 2, 2 + 1 < 3 is false, so only a repeat mode lets
    // another follow.
    const bool anotherFollows =
        state.cursor + 1 < state.order.size() || state.repeatMode != RepeatMode::Off;
    return state.queue.size() > 1 && anotherFollows && streak <= kMaxSkippedLoadErrors;
}

QString failureCatalogKey(const QString& message) {
    static const QList<std::pair<QString, QString>> keys{
        {kTrackFailedToLoad, QStringLiteral("player.failed_to_load")},
        {kSignInToListen, QStringLiteral("player.sign_in_to_listen")},
        {kPlaybackDidNotStart, QStringLiteral("player.did_not_start")},
        {kNoAudioOutput, QStringLiteral("player.no_audio_output")},
    };
    for (const auto& [text, key] : keys) {
        if (text == message)
            return key;
    }
    return {};
}

} // namespace zefo
