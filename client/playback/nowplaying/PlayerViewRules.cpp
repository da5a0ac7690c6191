/*
 * Holds the layout, volume and menu decisions of the player views as pure functions, with each
 * result depending on the arguments alone.
 */
#include "PlayerViewRules.h"

#include <algorithm>
#include <cmath>

namespace zefo::playerviews {

PlayerBarKind::Value chooseBar(PlayerStyle::Value style, double windowWidth, bool hasTrack) {
    if (!hasTrack)
        return PlayerBarKind::Hidden;
    // Narrow windows get the classic bar whatever the style: Pill at 799 gives Classic, at 800
    // Dock.
    if (windowWidth <= 799 || style == PlayerStyle::Classic)
        return PlayerBarKind::Classic;
    return PlayerBarKind::Dock;
}

bool isCompactBar(double windowWidth) {
    return windowWidth <= 620;
}

bool lyricsButtonActive(bool lyricsOpen, bool nowPlayingOpen) {
    return lyricsOpen && nowPlayingOpen;
}

double wheelVolume(double volume, bool muted, int angleDelta) {
    double value = muted ? 0 : volume;
    // A NaN or infinite volume becomes 0, so the result stays within 0 to 1.
    if (angleDelta == 0 || !std::isfinite(value))
        return std::clamp(std::isfinite(value) ? value : 0.0, 0.0, 1.0);
    // Small touchpad deltas still count as one notch: 40 rounds to 0 and is raised to 1, while 240
    // gives 2, a change of 0.04.
    const int notches = std::max(1, int(std::lround(std::abs(angleDelta) / 120.0)));
    const double step = angleDelta > 0 ? 0.02 : -0.02;
    for (int i = 0; i < notches; ++i)
        value = std::clamp(value + step, 0.0, 1.0);
    return value;
}

QList<MoreMenuEntry::Value> moreMenuEntries(bool pillDock, bool hasAlbum) {
    QList<MoreMenuEntry::Value> entries;
    // The separator is added together with Queue, so the menu never starts with one.
    if (pillDock)
        entries << MoreMenuEntry::Queue << MoreMenuEntry::Separator;
    entries << MoreMenuEntry::Artist;
    if (hasAlbum)
        entries << MoreMenuEntry::Album;
    entries << MoreMenuEntry::Lyrics << MoreMenuEntry::Separator << MoreMenuEntry::Copy;
    return entries;
}

} // namespace zefo::playerviews
