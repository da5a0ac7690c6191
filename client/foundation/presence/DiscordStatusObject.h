/*
 * Declares the QML singleton that exposes the status switch as one writable, notifying property,
 * backed by a store it refers to but does not own.
 */
#pragma once

#include "qmlsupport/QmlSingleton.h"
#include "store/Subscription.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace zefo {

class DiscordStatusStore;

// QML view of DiscordStatusStore: the settings screen's Discord status switch binds to it.
class DiscordStatusObject : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(DiscordStatus)
    QML_SINGLETON
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
public:
    explicit DiscordStatusObject(DiscordStatusStore& store, QObject* parent = nullptr);
    ~DiscordStatusObject() override;

    // The QML engine obtains the singleton here, as it has no store to pass to the constructor.
    static DiscordStatusObject* create(QQmlEngine*, QJSEngine*) {
        return QmlSingleton<DiscordStatusObject>::get();
    }

    bool enabled() const;
    Q_INVOKABLE void setEnabled(bool value);

Q_SIGNALS:
    void enabledChanged();

private:
    // The store must outlive this object.
    DiscordStatusStore& store_;
    // The callback captures this object, so the subscription is held as its member.
    Subscription watch_;
};

} // namespace zefo
