#pragma once

#include "MessageTables.h"
#include "store/Store.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace zefo {

class Preferences;

struct LocaleState {
    QString locale; // one of supportedLocaleIds()
    bool operator==(const LocaleState&) const = default;
};

// The starting language: the stored id if supported, else the system language tag
// lower-cased and cut at the first "-" if that is supported, else "en".
QString pickLocale(const std::optional<QString>& stored, const QString& systemLanguage);

// The system's preferred language tag, e.g. "ja-JP".
QString systemLanguage();

// The current language and the texts it shows. The chosen id lives under "zefo.locale".
class LocaleStore {
public:
    static inline const QString preferenceKey = QStringLiteral("zefo.locale");

    LocaleStore(Preferences& preferences, MessageTables tables,
                const QString& systemLanguageTag = systemLanguage());
    LocaleStore(const LocaleStore&) = delete;
    LocaleStore& operator=(const LocaleStore&) = delete;

    Store<LocaleState>& locale() { return locale_; }
    const Store<LocaleState>& locale() const { return locale_; }
    QString current() const { return locale_.state().locale; }
    QStringList locales() const;

    // Switches the language and remembers it; an id that is not supported is ignored.
    void setLocale(const QString& id);

    // The text of `key` in the current language, else in English, else the key itself.
    // Without params the text is returned as it is, braces included.
    QString t(const QString& key) const;
    QString t(const QString& key, const QVariantMap& params) const;
    QString t(const QString& key, const QJsonObject& params) const;

    // Whether `key` is one of the catalog keys.
    bool hasMessage(const QString& key) const;

    // "en-US", "ja-JP" or "ru-RU" for the current language.
    QString formattingLocale() const;

    int completeness(const QString& locale) const { return tables_.completeness(locale); }

private:
    Preferences& preferences_;
    MessageTables tables_;
    Store<LocaleState> locale_;
};

} // namespace zefo
