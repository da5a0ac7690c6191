#include "PlayerViewRules.h"

#include <algorithm>
#include <cmath>

namespace zefo::playerviews {

Bar chooseBar(const QString& style, double windowWidth, bool hasTrack) {
    if (!hasTrack)
        return Bar::None;
    if (windowWidth <= 799 || style == QLatin1String("classic"))
        return Bar::Classic;
    return Bar::Dock;
}

QString barName(Bar bar) {
    switch (bar) {
    case Bar::Classic:
        return QStringLiteral("classic");
    case Bar::Dock:
        return QStringLiteral("dock");
    case Bar::None:
        break;
    }
    return QStringLiteral("none");
}

bool isCompactBar(double windowWidth) {
    return windowWidth <= 620;
}

bool lyricsButtonActive(bool lyricsOpen, bool nowPlayingOpen) {
    return lyricsOpen && nowPlayingOpen;
}

double wheelVolume(double volume, bool muted, int angleDelta) {
    double value = muted ? 0 : volume;
    if (angleDelta == 0 || !std::isfinite(value))
        return std::clamp(std::isfinite(value) ? value : 0.0, 0.0, 1.0);
    const int notches = std::max(1, int(std::lround(std::abs(angleDelta) / 120.0)));
    const double step = angleDelta > 0 ? 0.02 : -0.02;
    for (int i = 0; i < notches; ++i)
        value = std::clamp(value + step, 0.0, 1.0);
    return value;
}

QStringList moreMenuEntries(bool pillDock, bool hasAlbum) {
    QStringList entries;
    if (pillDock)
        entries << QStringLiteral("queue") << QStringLiteral("separator");
    entries << QStringLiteral("artist");
    if (hasAlbum)
        entries << QStringLiteral("album");
    entries << QStringLiteral("lyrics") << QStringLiteral("separator") << QStringLiteral("copy");
    return entries;
}

} // namespace zefo::playerviews
