/*
 * Declares the QML singleton named CloseBehaviour, a thin layer over a store that it references
 * but does not own. The subscription is held as a member, and its callback emits the notify
 * signal.
 */
#pragma once

#include "qmlsupport/QmlSingleton.h"
#include "store/Subscription.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

class QQmlEngine;
class QJSEngine;

namespace zefo {

class CloseBehaviourStore;

// QML view of CloseBehaviourStore (the settings switch binds to it).
class CloseBehaviourObject : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(CloseBehaviour)
    QML_SINGLETON
    Q_PROPERTY(bool closeCompletely READ closeCompletely WRITE setCloseCompletely NOTIFY
                   closeCompletelyChanged)
public:
    // The store has to outlive this object, since the getter and setter use the reference
    // directly.
    explicit CloseBehaviourObject(CloseBehaviourStore& store, QObject* parent = nullptr);
    ~CloseBehaviourObject() override;

    static CloseBehaviourObject* create(QQmlEngine*, QJSEngine*) {
        return QmlSingleton<CloseBehaviourObject>::get();
    }

    bool closeCompletely() const;
    void setCloseCompletely(bool value);

Q_SIGNALS:
    void closeCompletelyChanged();

private:
    CloseBehaviourStore& store_;
    Subscription watch_;
};

} // namespace zefo
