/*
 * Declares a QML singleton with one writable property whose value lives in the store, so no copy
 * is held here that could fall out of step.
 */
#pragma once

#include "qmlsupport/QmlSingleton.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

class QQmlEngine;
class QJSEngine;

namespace zefo {

class CloseBehaviourStore;

// QML view of CloseBehaviourStore (the settings switch binds to it).
class CloseBehaviour : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool closeCompletely READ closeCompletely WRITE setCloseCompletely NOTIFY
                   closeCompletelyChanged)
public:
    explicit CloseBehaviour(CloseBehaviourStore& store, QObject* parent = nullptr);
    ~CloseBehaviour() override;

    // The engine gets the instance from QmlSingleton, as it has no store to construct one with.
    static CloseBehaviour* create(QQmlEngine*, QJSEngine*) {
        return QmlSingleton<CloseBehaviour>::get();
    }

    bool closeCompletely() const;
    void setCloseCompletely(bool value);

Q_SIGNALS:
    void closeCompletelyChanged();

private:
    CloseBehaviourStore& store_;
    std::function<void()> unsubscribe_;
};

} // namespace zefo
