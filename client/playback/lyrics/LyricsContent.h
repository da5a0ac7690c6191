#pragma once

#include "LyricsRecords.h"

#include <optional>

namespace zefo {

// What the lyrics panel shows.
enum class LyricsContent { Loading, Missing, Failed, Instrumental, Synced, Plain };
// "loading", "missing", "failed", "instrumental", "synced" or "plain".
QString lyricsContentText(LyricsContent content);

// The content for the store's state while `currentTrackId` is playing (null: nothing is).
// Lyrics count only when they belong to the current track; until then the panel waits,
// unless the current track is known to have none or to have failed.
LyricsContent lyricsContent(const LyricsState& state, const std::optional<QString>& currentTrackId);

} // namespace zefo
