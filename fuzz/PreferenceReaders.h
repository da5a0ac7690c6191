/*
 * Runs the code that reads stored preferences over one Preferences object and aborts at the first
 * broken property. startStores is the entry point: it checks the stored session's text on its own,
 * then builds the stores one after another on that same object. The two check functions hold the
 * rules for a live player state and for a session that must survive being written and read again.
 * Callers fill the preferences first, with preferenceKeys naming the keys to fill.
 */
#pragma once

#include "FuzzSupport.h"

#include "MemoryPreferences.h"
#include "audio/TransitionsStore.h"
#include "locale/LocaleStore.h"
#include "locale/SupportedLocales.h"
#include "nowplaying/PlayerStyleStore.h"
#include "player/PlayerStore.h"
#include "player/StoredPlayback.h"
#include "player/VolumePreference.h"
#include "presence/DiscordStatusStore.h"
#include "search/RecentSearches.h"
#include "session/DeviceIdentity.h"
#include "stores/WaveSettingsStore.h"
#include "window/CloseBehaviourStore.h"

#include <QSet>

#include <cmath>

// Every store that starts from a stored preference, started on `preferences`, and what each
// promises of what it read: the restored player points at a real entry of its queue, the
// volume is a gain, the stored session's text gives back the same session.
namespace zefo::fuzz {

// Every key the program stores a preference under.
inline const QStringList& preferenceKeys() {
    // Built on the first call and shared by later ones. A key left out here is not filled by a
    // caller that loops over this list.
    static const QStringList keys{PlayerStore::kStoredPlaybackKey,
                                  kVolumePreferenceKey,
                                  recentsearches::kKey,
                                  WaveSettingsStore::kPreferenceKey,
                                  TransitionsStore::kPreferenceKey,
                                  PlayerStyleStore::kPreferenceKey,
                                  DeviceIdentity::kIdKey,
                                  LocaleStore::preferenceKey,
                                  CloseBehaviourStore::kPreferenceKey,
                                  DiscordStatusStore::kPreferenceKey,
                                  DiscordStatusStore::kObsoleteAppIdKey};
    return keys;
}

inline void checkPlayer(const PlayerState& state) {
    // NaN fails both comparisons, so the volume needs no isfinite; the position does, since
    // infinity would pass its lower bound.
    FUZZ_CHECK(state.volume >= 0 && state.volume <= 1);
    FUZZ_CHECK(std::isfinite(state.positionSeconds) && state.positionSeconds >= 0);
    // The order may leave queue entries out but must not repeat one: for a queue of three, {2, 0}
    // passes, while {2, 2} and {3} stop the run.
    QSet<int> seen;
    for (const int index : state.order) {
        FUZZ_CHECK(index >= 0 && index < state.queue.size());
        FUZZ_CHECK(!seen.contains(index));
        seen.insert(index);
    }
    if (state.track) {
        const Track* current = state.entryAt(state.cursor);
        FUZZ_CHECK(current && *current == *state.track);
    }
}

inline void checkStoredPlayback(const std::optional<QString>& text) {
    const std::optional<StoredPlayback> stored = parseStoredPlayback(text);
    if (!stored)
        return;
    // The strict upper bound also rules out an empty order, since no cursor is both at least 0 and
    // below 0.
    FUZZ_CHECK(stored->cursor >= 0 && stored->cursor < stored->order.size());
    // Written again and read back, the session stays what it was.
    PlayerState state;
    state.queue = stored->queue;
    state.context = stored->context;
    state.order = stored->order;
    state.cursor = stored->cursor;
    state.positionSeconds = stored->positionSeconds;
    state.isShuffled = stored->isShuffled;
    state.repeatMode = stored->repeatMode;
    FUZZ_CHECK(state.entryAt(state.cursor));
    state.track = *state.entryAt(state.cursor);
    const std::optional<StoredPlayback> again = parseStoredPlayback(storedPlaybackText(state));
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(again->queue == stored->queue && again->order == stored->order);
    FUZZ_CHECK(again->cursor == stored->cursor && again->context == stored->context);
}

inline void startStores(Preferences& preferences) {
    checkStoredPlayback(preferences.get(PlayerStore::kStoredPlaybackKey));
    const PlayerStore player(preferences, nullptr);
    checkPlayer(player.state());

    const double volume = parseVolume(preferences.get(kVolumePreferenceKey));
    FUZZ_CHECK(volume >= 0 && volume <= 1);
    // Compared exactly, so the text must keep enough digits to give back the same double, not a
    // near one.
    FUZZ_CHECK(parseVolume(volumeText(volume)) == volume);

    for (const QString& query : recentsearches::read(preferences))
        recentsearches::committed({}, query);
    const WaveSettings wave =
        WaveSettingsStore::parse(preferences.get(WaveSettingsStore::kPreferenceKey));
    FUZZ_CHECK(WaveSettingsStore::isLanguage(wave.language) &&
               WaveSettingsStore::isMood(wave.mood));

    // Nothing is asked of these four afterwards: reading the stored value in the constructor is
    // what gets exercised.
    const TransitionsStore transitions(preferences);
    const PlayerStyleStore style(preferences);
    const DiscordStatusStore discord(preferences, QStringLiteral("1390000000000000000"));
    const CloseBehaviourStore closeBehaviour(preferences, nullptr, true);
    const LocaleStore locale(preferences, MessageTables(), QStringLiteral("en-US"));
    FUZZ_CHECK(isSupportedLocale(locale.current()));

    const DeviceIdentity device = deviceIdentity(preferences, QStringLiteral("desktop"));
    FUZZ_CHECK(device.id.size() >= 8 && device.id.size() <= 64);
}

} // namespace zefo::fuzz
