#pragma once

#include "qmlsupport/QmlSingleton.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>

class QQmlEngine;
class QJSEngine;

namespace zefo {

class LocaleStore;

// The console's dates, relative times and numbers in the formatting locale of the chosen
// language. Bind through the language so texts follow a switch:
//     text: (I18n.locale, AdminFormat.number(count))
class AdminFormat : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using Clock = std::function<qint64()>; // Unix seconds

    AdminFormat(LocaleStore& locale, Clock clock, QObject* parent = nullptr);

    static AdminFormat* create(QQmlEngine*, QJSEngine*) { return QmlSingleton<AdminFormat>::get(); }

    // Times are Unix seconds; 0 means none ("—").
    Q_INVOKABLE QString date(qint64 seconds) const;
    Q_INVOKABLE QString dateTime(qint64 seconds) const;
    Q_INVOKABLE QString shortDate(const QString& isoDate) const;
    Q_INVOKABLE QString relative(qint64 seconds) const;
    Q_INVOKABLE QString number(double value) const;

private:
    LocaleStore& locale_;
    Clock clock_;
};

} // namespace zefo
