#pragma once

#include "qmlsupport/QmlSingleton.h"
#include "store/Subscription.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace zefo {

class TransitionsStore;

// QML view of TransitionsStore, the singleton `Transitions` of Zefo.Playback: the mode and
// the five modes in the order the settings offer them.
class TransitionsObject : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Transitions)
    QML_SINGLETON
    Q_PROPERTY(QString mode READ mode NOTIFY modeChanged)
    Q_PROPERTY(QStringList modes READ modes CONSTANT)
public:
    explicit TransitionsObject(TransitionsStore& store, QObject* parent = nullptr);
    static TransitionsObject* create(QQmlEngine*, QJSEngine*) {
        return QmlSingleton<TransitionsObject>::get();
    }

    QString mode() const;
    QStringList modes() const;
    Q_INVOKABLE void setMode(const QString& mode);

Q_SIGNALS:
    void modeChanged();

private:
    TransitionsStore& store_;
    Subscription watch_;
};

} // namespace zefo
