/*
 * Hands the QML engine the instance QmlSingleton already holds, or else a new one over the
 * configured service origin.
 */
#include "MediaUrls.h"

#include "config/BuildSettings.h"

#include <QQmlEngine>

namespace zefo {

MediaUrls* MediaUrls::create(QQmlEngine* engine, QJSEngine*) {
    if (auto* instance = QmlSingleton<MediaUrls>::get())
        return instance;
    return new MediaUrls(ApiAddresses(BuildSettings::current().serviceOrigin), engine);
}

} // namespace zefo
