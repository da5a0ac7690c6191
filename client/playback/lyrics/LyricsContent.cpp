#include "LyricsContent.h"

namespace zefo {

QString lyricsContentText(LyricsContent content) {
    switch (content) {
    case LyricsContent::Missing:
        return QStringLiteral("missing");
    case LyricsContent::Failed:
        return QStringLiteral("failed");
    case LyricsContent::Instrumental:
        return QStringLiteral("instrumental");
    case LyricsContent::Synced:
        return QStringLiteral("synced");
    case LyricsContent::Plain:
        return QStringLiteral("plain");
    case LyricsContent::Loading:
        break;
    }
    return QStringLiteral("loading");
}

LyricsContent lyricsContent(const LyricsState& state,
                            const std::optional<QString>& currentTrackId) {
    const bool ofCurrent = currentTrackId && state.trackId == currentTrackId;
    if (state.status == LyricsStatus::Loading || !state.lyrics || !ofCurrent) {
        if (ofCurrent && state.status == LyricsStatus::Missing)
            return LyricsContent::Missing;
        if (ofCurrent && state.status == LyricsStatus::Error)
            return LyricsContent::Failed;
        return LyricsContent::Loading;
    }
    if (state.lyrics->instrumental || state.lyrics->lines.isEmpty())
        return LyricsContent::Instrumental;
    return state.lyrics->synced ? LyricsContent::Synced : LyricsContent::Plain;
}

} // namespace zefo
