#pragma once

#include "PlayerStyleStore.h"

#include <QList>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace zefo {

// The bar the main window shows the player in.
namespace PlayerBarKind {
Q_NAMESPACE
QML_ELEMENT
enum Value { Hidden, Classic, Dock };
Q_ENUM_NS(Value)
} // namespace PlayerBarKind

// An entry of the player's more menu.
namespace MoreMenuEntry {
Q_NAMESPACE
QML_ELEMENT
enum Value { Queue, Artist, Album, Lyrics, Copy, Separator };
Q_ENUM_NS(Value)
} // namespace MoreMenuEntry

namespace playerviews {

// Which bar the main window shows: none without a current track; the classic bar for the
// classic style and in windows at most 799 px wide; otherwise the dock of the style.
PlayerBarKind::Value chooseBar(PlayerStyle::Value style, double windowWidth, bool hasTrack);

// Windows at most 620 px wide show the compact classic bar.
bool isCompactBar(double windowWidth);

// The bars' lyrics button is active while the lyrics and the full-screen player are both
// open; pressing it then closes the lyrics only, otherwise it opens both.
bool lyricsButtonActive(bool lyricsOpen, bool nowPlayingOpen);

// The volume after a wheel turn of `angleDelta` (120 per notch; a smaller step of a fine
// wheel counts as one notch): 0.02 up or down per notch from 0 while muted, else from the
// volume, kept within 0…1.
double wheelVolume(double volume, bool muted, int angleDelta);

// The more menu's entries in order: queue (pill dock only), artist, album (with an album
// only), lyrics, copy, with a separator between the groups.
QList<MoreMenuEntry::Value> moreMenuEntries(bool pillDock, bool hasAlbum);

} // namespace playerviews

// The same rules for the views: `PlayerViewRules.chooseBar(...)`.
class PlayerViewRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE zefo::PlayerBarKind::Value chooseBar(zefo::PlayerStyle::Value style,
                                                     double windowWidth, bool hasTrack) const {
        return playerviews::chooseBar(style, windowWidth, hasTrack);
    }
    Q_INVOKABLE bool isCompactBar(double windowWidth) const {
        return playerviews::isCompactBar(windowWidth);
    }
    // MoreMenuEntry values, as numbers in a list a Repeater takes for its model.
    Q_INVOKABLE QVariantList moreMenuEntries(bool pillDock, bool hasAlbum) const {
        QVariantList entries;
        for (const MoreMenuEntry::Value entry : playerviews::moreMenuEntries(pillDock, hasAlbum))
            entries << int(entry);
        return entries;
    }
};

} // namespace zefo
