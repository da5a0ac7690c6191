#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zefo {

// Whole seconds as minutes and seconds, each at least two digits, joined by ":"; no hours.
// Negative values and values that are not numbers show as 00:00: 187 → "03:07", 5400 → "90:00".
QString formatTime(double seconds);

// formatTime for the views: `TimeFormat.formatTime(seconds)`.
class TimeFormat : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE QString formatTime(double seconds) const { return zefo::formatTime(seconds); }
};

} // namespace zefo
