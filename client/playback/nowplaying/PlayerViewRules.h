#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace zefo {

namespace playerviews {

// Which bar the main window shows: none without a current track; the classic bar for the
// "classic" style and in windows at most 799 px wide; otherwise the dock of the style.
enum class Bar { None, Classic, Dock };
Bar chooseBar(const QString& style, double windowWidth, bool hasTrack);
QString barName(Bar bar); // "none", "classic" or "dock"

// Windows at most 620 px wide show the compact classic bar.
bool isCompactBar(double windowWidth);

// The bars' lyrics button is active while the lyrics and the full-screen player are both
// open; pressing it then closes the lyrics only, otherwise it opens both.
bool lyricsButtonActive(bool lyricsOpen, bool nowPlayingOpen);

// The volume after a wheel turn of `angleDelta` (120 per notch; a smaller step of a fine
// wheel counts as one notch): 0.02 up or down per notch from 0 while muted, else from the
// volume, kept within 0…1.
double wheelVolume(double volume, bool muted, int angleDelta);

// The more menu's entries in order: "queue" (pill dock only), "artist", "album" (with an
// album only), "lyrics", "copy", with "separator" between the groups.
QStringList moreMenuEntries(bool pillDock, bool hasAlbum);

} // namespace playerviews

// The same rules for the views: `PlayerViewRules.chooseBar(...)`.
class PlayerViewRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE QString chooseBar(const QString& style, double windowWidth, bool hasTrack) const {
        return playerviews::barName(playerviews::chooseBar(style, windowWidth, hasTrack));
    }
    Q_INVOKABLE bool isCompactBar(double windowWidth) const {
        return playerviews::isCompactBar(windowWidth);
    }
    Q_INVOKABLE QStringList moreMenuEntries(bool pillDock, bool hasAlbum) const {
        return playerviews::moreMenuEntries(pillDock, hasAlbum);
    }
};

} // namespace zefo
