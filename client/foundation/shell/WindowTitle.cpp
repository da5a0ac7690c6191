/*
 * Composes the window title from what is playing or, failing that, from the page's translated
 * title.
 */
#include "WindowTitle.h"

#include "Location.h"
#include "Routes.h"

namespace zefo {

QString windowTitle(const QString& path, const NowPlaying& playing,
                    const std::function<QString(const QString& key)>& translate) {
    const QString product = QStringLiteral("ZEFO");
    const QString dash = QStringLiteral(" — ");
    // Trimming serves only the test for blank text; the title and artist are shown as given.
    if (playing.playing && !playing.title.trimmed().isEmpty()) {
        QString title = product + dash + playing.title;
        if (!playing.artist.trimmed().isEmpty())
            title += QStringLiteral(" · ") + playing.artist;
        return title;
    }
    // parseAddress() splits off the query, so "/library?x=1" still finds the key for /library.
    const QString key = pageTitleKey(parseAddress(path).path);
    if (key.isEmpty())
        return product;
    return product + dash + translate(key).toLower();
}

} // namespace zefo
