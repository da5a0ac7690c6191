/*
 * Keeps the current language as observable state and looks up texts for it. The constructor picks
 * the starting language from the stored preference and the system tag. Later changes go through
 * setLocale, which updates the preference first and then the state that subscribers watch.
 */
#include "LocaleStore.h"

#include "Placeholders.h"
#include "SupportedLocales.h"
#include "prefs/Preferences.h"

#include <QLocale>

namespace zefo {

QString pickLocale(const std::optional<QString>& stored, const QString& systemLanguage) {
    if (stored && isSupportedLocale(*stored))
        return *stored;
    // "ja-JP" becomes "ja"; a tag without a dash is kept whole.
    const QString language = systemLanguage.toLower().section(QLatin1Char('-'), 0, 0);
    if (isSupportedLocale(language))
        return language;
    return referenceLocale;
}

QString systemLanguage() {
    const QStringList languages = QLocale::system().uiLanguages();
    return languages.isEmpty() ? QString() : languages.first();
}

LocaleStore::LocaleStore(Preferences& preferences, MessageTables tables,
                         const QString& systemLanguageTag)
    : preferences_(preferences)
    , tables_(std::move(tables))
    , locale_(LocaleState{pickLocale(preferences.get(preferenceKey), systemLanguageTag)}) {}

QStringList LocaleStore::locales() const {
    return supportedLocaleIds();
}

void LocaleStore::setLocale(const QString& id) {
    // Keeps the rule that the state holds only supported ids.
    if (!isSupportedLocale(id))
        return;
    preferences_.set(preferenceKey, id); // a failed write keeps the in-memory choice
    locale_.update([&id](LocaleState& state) { state.locale = id; });
}

QString LocaleStore::t(const QString& key) const {
    if (const auto text = tables_.text(current(), key))
        return *text;
    // A missing translation or key would go to a warn-once hook, which records nothing.
    if (const auto english = tables_.text(referenceLocale, key))
        return *english;
    return key;
}

QString LocaleStore::t(const QString& key, const QVariantMap& params) const {
    // Filled after the lookup, so the English fallback gets its placeholders filled too.
    return fillPlaceholders(t(key), params);
}

QString LocaleStore::t(const QString& key, const QJsonObject& params) const {
    return fillPlaceholders(t(key), params);
}

bool LocaleStore::hasMessage(const QString& key) const {
    // Checking one language is enough for bundled messages, since the catalog reader stores only
    // those with an `en` text.
    return tables_.contains(referenceLocale, key);
}

QString LocaleStore::formattingLocale() const {
    return formattingLocaleFor(current());
}

} // namespace zefo
