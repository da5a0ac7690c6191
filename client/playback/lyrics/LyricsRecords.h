#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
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

// Where the store's fetch of the lyrics stands.
namespace LyricsStatus {
Q_NAMESPACE
QML_ELEMENT
enum Value { Idle, Loading, Ready, Missing, Error };
Q_ENUM_NS(Value)
} // namespace LyricsStatus

struct LyricsState {
    bool isOpen = false;            // the panel is wanted
    std::optional<QString> trackId; // the track the content belongs to
    std::optional<Lyrics> lyrics;
    LyricsStatus::Value status = LyricsStatus::Idle;
    bool operator==(const LyricsState&) const = default;
};

} // namespace zefo
