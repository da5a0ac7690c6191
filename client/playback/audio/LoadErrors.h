#pragma once

#include <QString>

namespace zefo {

struct PlayerState;

// Texts the player shows when playback fails.
inline const QString kSignInToListen = QStringLiteral("Войдите, чтобы слушать");
inline const QString kTrackFailedToLoad = QStringLiteral("Трек не удалось загрузить");
inline const QString kPlaybackDidNotStart = QStringLiteral("Не удалось начать воспроизведение");
inline const QString kNoAudioOutput = QStringLiteral("Нет устройства вывода звука");

// The catalog key under which the player views show one of the texts above in the user's
// language; empty for any other message (a service's own text is shown as it came).
QString failureCatalogKey(const QString& message);

// At most this many tracks that fail to load are skipped in a row.
constexpr int kMaxSkippedLoadErrors = 4;

// Whether a load error, the `streak`-th in a row, moves on to the next track: the queue has
// more than one entry, another position can follow, and the streak is within the limit.
bool maySkipLoadError(const PlayerState& state, int streak);

} // namespace zefo
