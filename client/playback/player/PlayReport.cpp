/*
 * Decides whether and after how long a play is reported, and builds the JSON body for it.
 */
#include "PlayReport.h"

#include <algorithm>
#include <cmath>

namespace zefo {

double playReportThreshold(double durationSeconds) {
    const double duration = std::isfinite(durationSeconds) ? durationSeconds : 0;
    // A 20 s track counts after 18 s, a 200 s track after 30 s, and an unknown length, taken as 0,
    // after 1 s.
    return std::min(30.0, std::max(1.0, 0.9 * duration));
}

bool isReportable(const QString& trackId) {
    return !trackId.startsWith(QStringLiteral("yandex:"));
}

QJsonObject playReportBody(const Track& track) {
    // A missing album or cover stays in the object as JSON null.
    const QJsonObject details{
        {"title", track.title},
        {"artist", track.artist},
        {"album", track.album ? QJsonValue(*track.album) : QJsonValue()},
        {"duration", std::isfinite(track.durationSeconds) ? std::round(track.durationSeconds) : 0},
        {"cover_url", track.coverUrl ? QJsonValue(*track.coverUrl) : QJsonValue()}};
    return QJsonObject{{"track_id", track.id},
                       {"device_name", QStringLiteral("ZEFO Desktop")},
                       {"device_type", QStringLiteral("desktop")},
                       {"track", details}};
}

} // namespace zefo
