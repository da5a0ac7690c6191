#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace zefo {

// One line of a track's lyrics; an empty text marks a pause between verses.
struct LyricLine {
    std::optional<qint64> timeMs; // start time, or null (plain lyrics)
    QString text;
    bool operator==(const LyricLine&) const = default;
};

// One track's lyrics as the service found them.
struct Lyrics {
    QString source;   // where the service found them; kept, not shown
    QString provider; // likewise
    bool synced = false;
    bool instrumental = false;
    QList<LyricLine> lines;
    bool operator==(const Lyrics&) const = default;
};

enum class LyricsStatus { Idle, Loading, Ready, Missing, Error };
// "idle", "loading", "ready", "missing" or "error".
QString lyricsStatusText(LyricsStatus status);

struct LyricsState {
    bool isOpen = false;            // the panel is wanted
    std::optional<QString> trackId; // the track the content belongs to
    std::optional<Lyrics> lyrics;
    LyricsStatus status = LyricsStatus::Idle;
    bool operator==(const LyricsState&) const = default;
};

} // namespace zefo
