#include "PlayerStyleStore.h"

#include "prefs/Preferences.h"

namespace zefo {

QString playerStyleFromStored(const std::optional<QString>& stored) {
    if (!stored)
        return kPlayerStyles.constFirst();
    if (*stored == QLatin1String("pill_only"))
        return QStringLiteral("pill");
    return kPlayerStyles.contains(*stored) ? *stored : kPlayerStyles.constFirst();
}

PlayerStyleStore::PlayerStyleStore(Preferences& preferences)
    : preferences_(preferences) {
    setState({playerStyleFromStored(preferences_.get(kPreferenceKey))});
}

void PlayerStyleStore::setStyle(const QString& style) {
    if (!kPlayerStyles.contains(style))
        return;
    preferences_.set(kPreferenceKey, style);
    setState({style});
}

} // namespace zefo
