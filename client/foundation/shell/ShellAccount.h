#pragma once

#include "qmlsupport/QmlSingleton.h"
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace zefo {

struct AccountSummary {
    bool hasToken = false;
    QString role;      // "admin" shows the console entry
    QString name;      // for the avatar placeholder
    QString avatarUrl; // as the service gives it
    bool operator==(const AccountSummary&) const = default;
};

// What the top bar shows of the account: the profile button's avatar and target, and the
// administration entry of the project menu. The session and profile stores fill it.
class ShellAccount : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool hasToken READ hasToken NOTIFY changed)
    Q_PROPERTY(bool isAdmin READ isAdmin NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString avatarUrl READ avatarUrl NOTIFY changed)
    Q_PROPERTY(QString profileAddress READ profileAddress NOTIFY changed)
public:
    // No default constructor: QML must take the instance from create().
    explicit ShellAccount(QObject* parent)
        : QObject(parent) {}

    static ShellAccount* create(QQmlEngine*, QJSEngine*);

    void setSummary(const AccountSummary& summary);
    bool hasToken() const { return summary_.hasToken; }
    bool isAdmin() const { return summary_.role == QLatin1String("admin"); }
    QString name() const { return summary_.name; }
    QString avatarUrl() const { return summary_.avatarUrl; }
    // The profile button goes to /profile with a token, else to /login.
    QString profileAddress() const {
        return hasToken() ? QStringLiteral("/profile") : QStringLiteral("/login");
    }

Q_SIGNALS:
    void changed();

private:
    AccountSummary summary_;
};

} // namespace zefo
