#pragma once

#include "music/DemoCatalogue.h"

#include <QJsonObject>

namespace music {

// The lyrics reply for a track: {source, provider, synced, instrumental, lines: [{time_ms, text}]}.
// Words are made up from the seed in the track's language; synced lines are spread over the
// track's length, verses separated by an empty line. Empty for LyricsKind::None.
QJsonObject lyricsReply(LyricsKind kind, const QString& seed, const QString& language,
                        int durationSeconds, const QString& source);

} // namespace music
