#pragma once

#include <QString>
#include <optional>

namespace zefo {

// The part of an id before its first colon, or "local" for a catalogue id (no colon).
QString sourceOfTrackId(const QString& id);

// The video id of an id of the exact form "ytmusic:" + 11 characters of [A-Za-z0-9_-].
std::optional<QString> videoIdOfTrackId(const QString& id);

// True for an 11-character YouTube video id.
bool isVideoId(const QString& text);

} // namespace zefo
