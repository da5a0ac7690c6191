/*
 * Holds the wave's decisions as plain functions: how many entries lie ahead, what the two request
 * bodies contain and which listen events deserve feedback. WaveRadio supplies the state and does
 * the sending.
 */
#include "WaveRules.h"

#include <QJsonArray>
#include <algorithm>
#include <cmath>

namespace zefo {

int upcomingCount(const PlayerState& state) {
    // Twenty entries with the cursor at 5 leave 14; a cursor at or past the last entry gives 0.
    return std::max(0, int(state.order.size()) - state.cursor - 1);
}

QJsonObject waveNextBody(const QList<Track>& queue, const WaveSettings& settings) {
    QJsonArray exclude;
    // A queue of 250 starts at index 50. Sizes are signed, so a short queue gives a negative
    // start, raised to 0.
    for (qsizetype i = std::max<qsizetype>(0, queue.size() - wave::kExcludeCount); i < queue.size();
         ++i)
        exclude.append(queue[i].id);
    QJsonArray recent;
    for (qsizetype i = std::max<qsizetype>(0, queue.size() - wave::kRecentCount); i < queue.size();
         ++i)
        recent.append(queue[i].artist);
    return QJsonObject{{"exclude", exclude},
                       {"recent_artists", recent},
                       {"limit", wave::kBatch},
                       {"language", settings.language},
                       {"mood", settings.mood}};
}

double earlySkipThreshold(double durationSeconds) {
    // A 40 s track has a threshold of 20 and a 200 s track 30. Zero, negative and NaN durations
    // count as unknown.
    return durationSeconds > 0 ? std::min(wave::kEarlySkipSeconds, 0.5 * durationSeconds)
                               : wave::kEarlySkipSeconds;
}

std::optional<QString> feedbackKindFor(const ListenEvent& event) {
    switch (event.reason) {
    case ListenReason::Ended:
        return QStringLiteral("finish");
    case ListenReason::Skipped:
        // The comparison is strict: leaving a 40 s track at 19.9 s is a skip, at exactly 20 s it
        // earns nothing.
        if (event.positionSeconds < earlySkipThreshold(event.track.durationSeconds))
            return QStringLiteral("skip");
        return std::nullopt;
    case ListenReason::Back:
    case ListenReason::Replaced:
        return std::nullopt;
    }
    return std::nullopt;
}

// Absent album and cover go as null (a default QJsonValue).
QJsonObject waveFeedbackBody(const Track& track, const QString& kind, double positionSeconds) {
    // Non-finite values become 0 first, because llround() has no defined result for them; 29.6 s
    // is then sent as 30.
    const double played = std::isfinite(positionSeconds) ? positionSeconds : 0;
    const double duration = std::isfinite(track.durationSeconds) ? track.durationSeconds : 0;
    return QJsonObject{
        {"track_id", track.id},
        {"kind", kind},
        {"played_seconds", std::max<qint64>(0, std::llround(played))},
        {"track",
         QJsonObject{{"title", track.title},
                     {"artist", track.artist},
                     {"album", track.album ? QJsonValue(*track.album) : QJsonValue()},
                     {"duration", qint64(std::llround(duration))},
                     {"cover_url", track.coverUrl ? QJsonValue(*track.coverUrl) : QJsonValue()}}}};
}

} // namespace zefo
