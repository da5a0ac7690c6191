#pragma once

#include <QString>
#include <QStringList>

namespace zefo {

struct Track;

// The transition modes in the order the settings screen lists them.
inline const QStringList kTransitionModes = {QStringLiteral("smart"), QStringLiteral("off"),
                                             QStringLiteral("2"), QStringLiteral("4"),
                                             QStringLiteral("8")};

// Length in seconds of the crossfade from `current` into `next` under `mode`: 0 for "off",
// the number for "2", "4" and "8"; "smart" gives 0.35 s inside one album of one artist,
// else 2 s when the shorter track is under 2:30, else 4 s.
double transitionSeconds(const QString& mode, const Track& current, const Track& next);

// True when a YouTube Music track needs a fresh stream link before it can play: no link, an
// unparsable one, or one whose `exp` is missing, not a number or within 5 minutes of `nowMs`.
bool needsStreamLink(const Track& track, qint64 nowMs);

// The video id of a "ytmusic:" track id.
QString streamLinkVideoId(const Track& track);

} // namespace zefo
