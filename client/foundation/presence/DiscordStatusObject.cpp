/*
 * Relays the store's switch to QML without keeping a copy: reads and writes go straight to the
 * store, and the signal comes from the store's change callback.
 */
#include "DiscordStatusObject.h"

#include "DiscordStatusStore.h"

namespace zefo {

DiscordStatusObject::DiscordStatusObject(DiscordStatusStore& store, QObject* parent)
    : QObject(parent)
    , store_(store) {
    // A change to the application id alone emits nothing.
    watch_ = store_.subscribe([this](const auto& now, const auto& prev) {
        if (now.enabled != prev.enabled)
            Q_EMIT enabledChanged();
    });
}

DiscordStatusObject::~DiscordStatusObject() = default;

bool DiscordStatusObject::enabled() const {
    return store_.state().enabled;
}

void DiscordStatusObject::setEnabled(bool value) {
    store_.setEnabled(value);
}

} // namespace zefo
