#pragma once

#include "prefs/Preferences.h"

#include <QHash>
#include <QString>
#include <optional>

// Preferences kept in memory only, so that a test or a measured run neither reads nor leaves
// files (a browser's storage plays this part for the benchmarks' web reference).
class MemoryPreferences final : public zefo::Preferences {
public:
    std::optional<QString> get(const QString& key) const override {
        const auto it = values_.constFind(key);
        return it == values_.cend() ? std::nullopt : std::optional<QString>(*it);
    }
    bool set(const QString& key, const QString& value) override {
        values_.insert(key, value);
        return true;
    }
    bool remove(const QString& key) override { return values_.remove(key) > 0; }

private:
    QHash<QString, QString> values_;
};
