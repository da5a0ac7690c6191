/*
 * Reads the switch from the preferences before the base store is constructed, and afterwards
 * writes each setting to the preferences and then to the observable state.
 */
#include "DiscordStatusStore.h"

#include "prefs/Preferences.h"

namespace zefo {

namespace {

DiscordStatusState initialState(Preferences& preferences, QString appId) {
    preferences.remove(DiscordStatusStore::kObsoleteAppIdKey);
    // A missing key is an empty optional, which differs from any text and so counts as on.
    const bool enabled =
        preferences.get(DiscordStatusStore::kPreferenceKey) != QStringLiteral("false");
    return {enabled, std::move(appId)};
}

} // namespace

DiscordStatusStore::DiscordStatusStore(Preferences& preferences, QString appId)
    : Store(initialState(preferences, std::move(appId)))
    , preferences_(preferences) {}

void DiscordStatusStore::setEnabled(bool value) {
    // The result is ignored, so the switch changes for this session even when saving fails.
    preferences_.set(kPreferenceKey, value ? QStringLiteral("true") : QStringLiteral("false"));
    update([value](DiscordStatusState& state) { state.enabled = value; });
}

} // namespace zefo
