/*
 * Pure rules that turn the store's state into the panel's content and a playback position into a
 * line index.
 */
#include "LyricsRules.h"

namespace zefo {

LyricsContent::Value lyricsContent(const LyricsState& state,
                                   const std::optional<QString>& currentTrackId) {
    // The first test matters when nothing plays: two null ids would compare equal.
    const bool ofCurrent = currentTrackId && state.trackId == currentTrackId;
    if (state.status == LyricsStatus::Loading || !state.lyrics || !ofCurrent) {
        if (ofCurrent && state.status == LyricsStatus::Missing)
            return LyricsContent::Missing;
        if (ofCurrent && state.status == LyricsStatus::Error)
            return LyricsContent::Failed;
        return LyricsContent::Loading;
    }
    // Lyrics without any lines count as instrumental even when the service did not flag them so.
    if (state.lyrics->instrumental || state.lyrics->lines.isEmpty())
        return LyricsContent::Instrumental;
    return state.lyrics->synced ? LyricsContent::Synced : LyricsContent::Plain;
}

int activeLyricLine(const QList<LyricLine>& lines, double positionSeconds) {
    // Compared in milliseconds as doubles: a position that is not a number matches no line.
    const double t = positionSeconds * 1000 + double(kLyricsLeadMs);
    int active = -1;
    for (int i = 0; i < lines.size(); ++i) {
        // Lines must be in time order. With lines at 1000 and 5000, position 4.5 gives 4800 and
        // index 0, while 4.8 gives 5100 and index 1.
        if (!(double(lines[i].timeMs.value_or(0)) <= t))
            break;
        active = i;
    }
    return active;
}

} // namespace zefo
