/*
 * Keeps one table of languages and answers the other queries by scanning it, so an entry added
 * there reaches the id list, the support check and the formatting tag together.
 */
#include "SupportedLocales.h"

namespace zefo {

// The table is built on the first call; later calls return a reference to the same list.
const QList<SupportedLocale>& supportedLocales() {
    static const QList<SupportedLocale> locales{
        {QStringLiteral("en"), QStringLiteral("English"), QStringLiteral("en-US")},
        {QStringLiteral("ja"), QStringLiteral("日本語"), QStringLiteral("ja-JP")},
        {QStringLiteral("ru"), QStringLiteral("Русский"), QStringLiteral("ru-RU")},
    };
    return locales;
}

QStringList supportedLocaleIds() {
    QStringList ids;
    for (const auto& locale : supportedLocales())
        ids << locale.id;
    return ids;
}

bool isSupportedLocale(const QString& id) {
    for (const auto& locale : supportedLocales())
        if (locale.id == id)
            return true;
    return false;
}

QString formattingLocaleFor(const QString& id) {
    for (const auto& locale : supportedLocales())
        if (locale.id == id)
            return locale.formattingLocale;
    return QStringLiteral("en-US");
}

} // namespace zefo
