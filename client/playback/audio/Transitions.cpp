/*
 * Holds the rules that need no player state: how long two tracks overlap, and whether a link must
 * be renewed. Both work only from their arguments, the clock included, so the same input gives the
 * same answer.
 */
#include "Transitions.h"

#include "records/Track.h"

#include <QUrl>
#include <QUrlQuery>
#include <algorithm>
#include <cmath>
#include <limits>

namespace zefo {

namespace {

const QString kYtPrefix = QStringLiteral("ytmusic:");
constexpr qint64 kRenewalWindowMs = 300000;

// Text to number the way a script engine converts it: empty gives 0, junk is not finite.
double numberFromText(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    return ok ? value : std::numeric_limits<double>::quiet_NaN();
}

} // namespace

double transitionSeconds(const QString& mode, const Track& current, const Track& next) {
    if (mode == QLatin1String("off"))
        return 0;
    if (mode == QLatin1String("2") || mode == QLatin1String("4") || mode == QLatin1String("8"))
        return mode.toDouble();
    // The album must be present and not empty, so two tracks without one do not count as sharing
    // an album.
    if (current.album && !current.album->isEmpty() && next.album == current.album &&
        next.artist == current.artist)
        return 0.35;
    // Tracks of 200 s and 140 s give 140, so 2 s; an unknown length of 0 falls through to 4 s.
    const double shorter = std::min(current.durationSeconds, next.durationSeconds);
    return shorter > 0 && shorter < 150 ? 2 : 4;
}

bool needsStreamLink(const Track& track, qint64 nowMs) {
    if (!track.id.startsWith(kYtPrefix))
        return false;
    if (!track.streamUrl)
        return true;
    const QUrl url(*track.streamUrl, QUrl::StrictMode);
    // A bare path has no scheme and cannot be played as it is, so it counts as no link.
    if (!url.isValid() || url.scheme().isEmpty())
        return true;
    const QUrlQuery query(url);
    // A missing `exp` reads as 0, which lies far in the past and so asks for renewal.
    const double expires = numberFromText(query.queryItemValue(QStringLiteral("exp")));
    if (!std::isfinite(expires))
        return true;
    // `exp` is in seconds. With nowMs at 1000000 the limit is 1300000, so 1299 is renewed and 1300
    // still plays.
    return expires * 1000 < double(nowMs + kRenewalWindowMs);
}

QString streamLinkVideoId(const Track& track) {
    return track.id.startsWith(kYtPrefix) ? track.id.mid(kYtPrefix.size()) : track.id;
}

} // namespace zefo
