/*
 * Bridges the close choice to QML without keeping a copy: reads and writes both go to the store,
 * and a subscription turns an actual change of the value into the property's signal.
 */
#include "CloseBehaviourObject.h"

#include "CloseBehaviourStore.h"

#include <QPointer>

namespace zefo {

CloseBehaviourObject::CloseBehaviourObject(CloseBehaviourStore& store, QObject* parent)
    : QObject(parent)
    , store_(store) {
    watch_ = store_.subscribe([this](const auto& now, const auto& prev) {
        if (now.closeCompletely != prev.closeCompletely)
            Q_EMIT closeCompletelyChanged();
    });
}

CloseBehaviourObject::~CloseBehaviourObject() = default;

bool CloseBehaviourObject::closeCompletely() const {
    return store_.state().closeCompletely;
}

void CloseBehaviourObject::setCloseCompletely(bool value) {
    store_.setCloseCompletely(value);
}

} // namespace zefo
