/*
 * Lets only listed modes into the state, whether they come from the preferences at start or from
 * setMode later.
 */
#include "TransitionsStore.h"

#include "Transitions.h"
#include "prefs/Preferences.h"

namespace zefo {

TransitionsStore::TransitionsStore(Preferences& preferences)
    : preferences_(preferences) {
    const std::optional<QString> stored = preferences_.get(kPreferenceKey);
    // Without this call the state keeps its default mode.
    if (stored && kTransitionModes.contains(*stored))
        setState({*stored});
}

void TransitionsStore::setMode(const QString& mode) {
    if (!kTransitionModes.contains(mode))
        return;
    preferences_.set(kPreferenceKey, mode);
    setState({mode});
}

} // namespace zefo
