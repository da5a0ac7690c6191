#pragma once

#include "store/Store.h"

#include <QString>

namespace zefo {

class Preferences;

struct WaveSettings {
    QString language = QStringLiteral("any"); // "any", "russian" or "foreign"
    QString mood =
        QStringLiteral("favorite"); // "favorite", "energetic", "happy", "calm", "sad", "focus"
    bool operator==(const WaveSettings&) const = default;
};

// The wave's language and mood, kept in `zefo.wave.settings`.
class WaveSettingsStore : public Store<WaveSettings> {
public:
    static inline const QString kPreferenceKey = QStringLiteral("zefo.wave.settings");

    explicit WaveSettingsStore(Preferences& preferences);

    // Values outside the allowed ones are ignored.
    void setLanguage(const QString& language);
    void setMood(const QString& mood);

    static bool isLanguage(const QString& value);
    static bool isMood(const QString& value);
    // Stored text → settings; anything unreadable falls back field by field.
    static WaveSettings parse(const std::optional<QString>& text);

private:
    void save();
    Preferences& preferences_;
};

} // namespace zefo
