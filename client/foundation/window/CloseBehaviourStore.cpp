#include "CloseBehaviourStore.h"

#include "desktop/HostCommands.h"
#include "prefs/Preferences.h"

namespace zefo {

namespace {

bool readCloseCompletely(const Preferences& preferences) {
    // Only the exact text "true" counts; anything else (TRUE, 1, missing) means hide.
    return preferences.get(CloseBehaviourStore::kPreferenceKey) == QStringLiteral("true");
}

} // namespace

CloseBehaviourStore::CloseBehaviourStore(Preferences& preferences, HostCommands* host,
                                         bool withWindowChrome)
    : Store(CloseBehaviourState{readCloseCompletely(preferences)})
    , preferences_(preferences)
    , host_(host)
    , withWindowChrome_(withWindowChrome) {
    tellHost(state().closeCompletely);
}

void CloseBehaviourStore::setCloseCompletely(bool value) {
    preferences_.set(kPreferenceKey, value ? QStringLiteral("true") : QStringLiteral("false"));
    tellHost(value);
    setState({value});
}

void CloseBehaviourStore::tellHost(bool closeCompletely) {
    if (!host_ || !withWindowChrome_)
        return;
    // Not awaited: a failure leaves the host flag as it was, which is all we can do.
    host_->setCloseToTray(!closeCompletely);
}

} // namespace zefo
