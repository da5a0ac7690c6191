/*
 * Keeps the wave settings in memory and in the preferences as a small JSON object. The stored text
 * is parsed once at construction, and each accepted setter call updates the state and then writes
 * both fields back. Parsing and setters share the same two checks, so a value outside the lists
 * gets in by neither way.
 */
#include "WaveSettingsStore.h"

#include "prefs/Preferences.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace zefo {

// The match is exact and case-sensitive: "Russian" is refused.
bool WaveSettingsStore::isLanguage(const QString& value) {
    static const QStringList allowed{"any", "russian", "foreign"};
    return allowed.contains(value);
}

bool WaveSettingsStore::isMood(const QString& value) {
    static const QStringList allowed{"favorite", "energetic", "happy", "calm", "sad", "focus"};
    return allowed.contains(value);
}

WaveSettings WaveSettingsStore::parse(const std::optional<QString>& text) {
    WaveSettings settings;
    // Broken text gives an empty object, so both defaults stay. With language "sad" and mood
    // "calm" the result is "any" and "calm".
    const QJsonDocument document = QJsonDocument::fromJson(text.value_or("{}").toUtf8());
    const QJsonObject object = document.object();
    const QJsonValue language = object.value(QStringLiteral("language"));
    const QJsonValue mood = object.value(QStringLiteral("mood"));
    if (language.isString() && isLanguage(language.toString()))
        settings.language = language.toString();
    if (mood.isString() && isMood(mood.toString()))
        settings.mood = mood.toString();
    return settings;
}

// parse() is static, so it can run here before any member exists.
WaveSettingsStore::WaveSettingsStore(Preferences& preferences)
    : Store(parse(preferences.get(kPreferenceKey)))
    , preferences_(preferences) {}

void WaveSettingsStore::setLanguage(const QString& language) {
    if (!isLanguage(language))
        return;
    update([&](WaveSettings& s) { s.language = language; });
    save();
}

void WaveSettingsStore::setMood(const QString& mood) {
    if (!isMood(mood))
        return;
    update([&](WaveSettings& s) { s.mood = mood; });
    save();
}

// Writes what state() holds, so it must be called after update().
void WaveSettingsStore::save() {
    const QJsonObject object{{"language", state().language}, {"mood", state().mood}};
    preferences_.set(kPreferenceKey,
                     QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
}

} // namespace zefo
