#pragma once

#include <QString>
#include <optional>

namespace zefo {

// The local preference store: string keys (all beginning with "zefo.") to string values.
// Reads of a broken or missing store give nullopt; writes report failure and callers
// ignore it (the in-memory value of the calling store stays in force).
class Preferences {
public:
    virtual ~Preferences() = default;
    virtual std::optional<QString> get(const QString& key) const = 0;
    virtual bool set(const QString& key, const QString& value) = 0;
    virtual bool remove(const QString& key) = 0;
};

// Preferences kept in one INI file. Every write is flushed at once so that a crash or a
// hard quit loses nothing.
class FilePreferences final : public Preferences {
public:
    explicit FilePreferences(QString path);
    // The default file: <config dir>/zefo/preferences.ini.
    static QString defaultPath();

    std::optional<QString> get(const QString& key) const override;
    bool set(const QString& key, const QString& value) override;
    bool remove(const QString& key) override;

private:
    QString path_;
};

} // namespace zefo
