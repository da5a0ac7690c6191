#pragma once

#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <stdexcept>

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

struct Track;

// The request path of a track's lyrics: title, artist, the duration in whole seconds when
// it is known, and the video id of a YouTube Music track, form-encoded in that order.
QString lyricsRequestPath(const Track& track);

// A reply that is not a lyrics object.
class LyricsShapeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The service's answer field by field (`time_ms` → `timeMs`). Members of the wrong type take
// their empty value; a reply that is not an object throws LyricsShapeError.
Lyrics lyricsFromJson(const QJsonValue& reply);

} // namespace zefo
