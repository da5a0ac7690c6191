#pragma once

#include "records/Track.h"

#include <QJsonObject>

namespace zefo {

// Seconds of play after which a track counts as played: min(30, max(1, 0.9 × duration)).
double playReportThreshold(double durationSeconds);

// Whether a track is ever reported ("yandex:" tracks are not).
bool isReportable(const QString& trackId);

// The body of POST /player/play.
QJsonObject playReportBody(const Track& track);

} // namespace zefo
