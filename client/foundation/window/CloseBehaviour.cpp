/*
 * Passes the close choice between QML and the store. A write goes to the store alone, and the
 * change signal follows from the store's notification, when the new value differs from the
 * previous one.
 */
#include "CloseBehaviour.h"

#include "CloseBehaviourStore.h"

#include <QPointer>

namespace zefo {

CloseBehaviour::CloseBehaviour(CloseBehaviourStore& store, QObject* parent)
    : QObject(parent)
    , store_(store) {
    unsubscribe_ = store_.subscribe([this](const auto& now, const auto& prev) {
        if (now.closeCompletely != prev.closeCompletely)
            Q_EMIT closeCompletelyChanged();
    });
}

CloseBehaviour::~CloseBehaviour() {
    unsubscribe_();
}

bool CloseBehaviour::closeCompletely() const {
    return store_.state().closeCompletely;
}

void CloseBehaviour::setCloseCompletely(bool value) {
    store_.setCloseCompletely(value);
}

} // namespace zefo
