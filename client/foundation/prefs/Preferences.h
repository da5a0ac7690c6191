#pragma once

#include <QString>
#include <memory>
#include <optional>

namespace zefo {

// The local preference store: string keys (all beginning with "zefo.") to string values.
// Reads of a missing key give nullopt; writes report failure and callers ignore it (the
// in-memory value of the calling store stays in force).
class Preferences {
public:
    virtual ~Preferences() = default;
    virtual std::optional<QString> get(const QString& key) const = 0;
    virtual bool set(const QString& key, const QString& value) = 0;
    virtual bool remove(const QString& key) = 0;
    // Puts every change made so far into lasting storage before it returns; false when that
    // failed.
    virtual bool flush() { return true; }
};

class PreferencesDocument;

// Preferences kept in one INI file, read once and held in memory. Changes reach the file on
// a thread of their own, a burst of them as one write shortly after the first, so that a
// volume drag or the playing position never waits on the disk; a crash loses at most that
// last moment, and flush() (or the end of the last instance) writes what is pending.
// Instances on the same file share one document.
class FilePreferences final : public Preferences {
public:
    explicit FilePreferences(const QString& path);
    ~FilePreferences() override;
    // The default file: <config dir>/zefo/preferences.ini.
    static QString defaultPath();

    std::optional<QString> get(const QString& key) const override;
    bool set(const QString& key, const QString& value) override;
    bool remove(const QString& key) override;
    bool flush() override;

private:
    std::shared_ptr<PreferencesDocument> document_;
};

} // namespace zefo
