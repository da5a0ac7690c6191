#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

namespace zefo::host {

// What the client asks Discord to show: the `track` argument of discord_presence_set.
struct PresenceTrack {
    QString title;
    QString artist;
    std::optional<QString> album;
    quint32 durationSeconds = 0; // 0: no length
    quint32 positionSeconds = 0;
    bool isPlaying = false;
    std::optional<QString> coverUrl;
};

// Reads the `track` argument (snake_case keys). A missing required key, a value of the wrong
// type or a number outside the unsigned 32-bit range throws ArgumentError naming `track`,
// the key and `command`.
PresenceTrack readPresenceTrack(const QJsonObject& track, const QString& command);

// The cover address as Discord can fetch it through its own proxy: trimmed, https, and not
// an address of this machine. Nullopt when it is none of that.
std::optional<QString> usableCoverUrl(const std::optional<QString>& url);

// The listening activity for `track` at `nowSeconds` (Unix time): title, artist, album and
// cover, and the start and end of the progress bar while it plays and has a length.
QJsonObject discordActivity(const PresenceTrack& track, qint64 nowSeconds);

} // namespace zefo::host
