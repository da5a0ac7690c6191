/*
 * Converts between the client's records and the service's form: a track becomes a request path,
 * and a JSON reply becomes Lyrics. Reading is strict only about the reply itself being an object;
 * below that, unusable values turn into empty ones so that the rest of the lyrics survives.
 */
#include "LyricsRecords.h"

#include "records/Track.h"
#include "records/TrackId.h"
#include "shell/FormEncoding.h"

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <cmath>

namespace zefo {

namespace {

// A finite number rounded to a whole one, kept within the range a double holds exactly.
qint64 wholeNumber(double value) {
    constexpr double kLimit = 9007199254740992.0; // 2^53
    // The clamp comes before the cast because converting a double outside the range of qint64 is
    // undefined. It does not stop NaN, so callers test for finite values first. 215.6 becomes 216.
    return qint64(std::round(std::clamp(value, -kLimit, kLimit)));
}

} // namespace

QString lyricsRequestPath(const Track& track) {
    QList<std::pair<QString, QString>> query{{QStringLiteral("title"), track.title},
                                             {QStringLiteral("artist"), track.artist}};
    // An unknown duration (zero, negative or not finite) is left out of the query rather than sent
    // as a number.
    if (track.durationSeconds > 0 && std::isfinite(track.durationSeconds))
        query.append(
            {QStringLiteral("duration"), QString::number(wholeNumber(track.durationSeconds))});
    if (const auto videoId = videoIdOfTrackId(track.id))
        query.append({QStringLiteral("video_id"), *videoId});
    return QStringLiteral("/lyrics?") + formQuery(query);
}

Lyrics lyricsFromJson(const QJsonValue& reply) {
    if (!reply.isObject())
        throw LyricsShapeError("the lyrics reply is not an object");
    const QJsonObject object = reply.toObject();
    Lyrics lyrics;
    lyrics.source = object.value(QStringLiteral("source")).toString();
    lyrics.provider = object.value(QStringLiteral("provider")).toString();
    lyrics.synced = object.value(QStringLiteral("synced")).toBool();
    lyrics.instrumental = object.value(QStringLiteral("instrumental")).toBool();
    for (const QJsonValue& item : object.value(QStringLiteral("lines")).toArray()) {
        // Skipped items leave no gap, so a row counts the kept lines and can differ from the index
        // in the reply.
        if (!item.isObject())
            continue;
        const QJsonObject line = item.toObject();
        const QJsonValue time = line.value(QStringLiteral("time_ms"));
        LyricLine mapped;
        // A missing or non-numeric time stays null, which keeps it distinct from a line that
        // starts at 0.
        if (time.isDouble() && std::isfinite(time.toDouble()))
            mapped.timeMs = wholeNumber(time.toDouble());
        mapped.text = line.value(QStringLiteral("text")).toString();
        lyrics.lines.append(std::move(mapped));
    }
    return lyrics;
}

} // namespace zefo
