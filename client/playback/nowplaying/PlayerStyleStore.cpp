/*
 * Maps player styles to stored words and back, and keeps the chosen one in the preferences. The
 * stored value is read once, at construction; later changes go through setStyle(), which writes
 * the word and then updates the state.
 */
#include "PlayerStyleStore.h"

#include "prefs/Preferences.h"

namespace zefo {

QString playerStyleWord(PlayerStyle::Value style) {
    switch (style) {
    case PlayerStyle::Classic:
        return QStringLiteral("classic");
    case PlayerStyle::Pill:
        return QStringLiteral("pill");
    case PlayerStyle::Card:
        return QStringLiteral("card");
    case PlayerStyle::CardLeft:
        return QStringLiteral("card_left");
    }
    // Reached for numbers outside the enum; setStyle() relies on the empty result to reject them.
    return {};
}

PlayerStyle::Value playerStyleFromStored(const std::optional<QString>& stored) {
    // A missing value equals no word, so it falls through to Classic. The old word is only
    // translated here, and stays stored until a style is set.
    if (stored == QLatin1String("pill_only"))
        return PlayerStyle::Pill;
    for (const PlayerStyle::Value style :
         {PlayerStyle::Classic, PlayerStyle::Pill, PlayerStyle::Card, PlayerStyle::CardLeft}) {
        if (stored == playerStyleWord(style))
            return style;
    }
    return PlayerStyle::Classic;
}

PlayerStyleStore::PlayerStyleStore(Preferences& preferences)
    : preferences_(preferences) {
    setState({playerStyleFromStored(preferences_.get(kPreferenceKey))});
}

void PlayerStyleStore::setStyle(PlayerStyle::Value style) {
    const QString word = playerStyleWord(style);
    if (word.isEmpty())
        return;
    preferences_.set(kPreferenceKey, word);
    setState({style});
}

} // namespace zefo
