/*
 * Reduces the load status, the lyrics and the current track to the one thing the panel shows.
 */
#include "LyricsContent.h"

namespace zefo {

LyricsContent::Value lyricsContent(const LyricsState& state,
                                   const std::optional<QString>& currentTrackId) {
    const bool ofCurrent = currentTrackId && state.trackId == currentTrackId;
    // Lyrics or errors of another track are never shown: they give Loading, as does having no
    // current track.
    if (state.status == LyricsStatus::Loading || !state.lyrics || !ofCurrent) {
        if (ofCurrent && state.status == LyricsStatus::Missing)
            return LyricsContent::Missing;
        if (ofCurrent && state.status == LyricsStatus::Error)
            return LyricsContent::Failed;
        return LyricsContent::Loading;
    }
    // Lyrics that exist but have no lines are shown as instrumental, even without the flag.
    if (state.lyrics->instrumental || state.lyrics->lines.isEmpty())
        return LyricsContent::Instrumental;
    return state.lyrics->synced ? LyricsContent::Synced : LyricsContent::Plain;
}

} // namespace zefo
