#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace zefo {

// One language the client speaks: its id, the name shown in the language choice, and the
// locale tag used to format dates and numbers.
struct SupportedLocale {
    QString id;
    QString name;
    QString formattingLocale;
};

// English, Japanese and Russian, in the order of the language choice. English is the
// reference language: its catalog texts define which keys exist.
const QList<SupportedLocale>& supportedLocales();
QStringList supportedLocaleIds();
bool isSupportedLocale(const QString& id);

inline const QString referenceLocale = QStringLiteral("en");

// "en-US", "ja-JP" or "ru-RU"; "en-US" for an id that is not supported.
QString formattingLocaleFor(const QString& id);

} // namespace zefo
