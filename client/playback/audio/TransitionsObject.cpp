/*
 * Passes the store's mode to QML and writes back through the store, keeping no copy of its own, so
 * a change made elsewhere reaches bindings too.
 */
#include "TransitionsObject.h"

#include "Transitions.h"
#include "TransitionsStore.h"

namespace zefo {

TransitionsObject::TransitionsObject(TransitionsStore& store, QObject* parent)
    : QObject(parent)
    , store_(store)
    , watch_(store.subscribe([this](const TransitionsState& now, const TransitionsState& prev) {
        // Bindings are told only when the mode itself differs between the two states.
        if (now.mode != prev.mode)
            Q_EMIT modeChanged();
    })) {}

QString TransitionsObject::mode() const {
    return store_.state().mode;
}

QStringList TransitionsObject::modes() const {
    return kTransitionModes;
}

void TransitionsObject::setMode(const QString& mode) {
    store_.setMode(mode);
}

} // namespace zefo
