#include "Preferences.h"

#include "PreferencesFile.h"
#include "PreferencesWriter.h"

#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <mutex>

namespace zefo {

using namespace std::chrono_literals;

// The values of one file and the writer that keeps the file up to date with them.
class PreferencesDocument {
public:
    explicit PreferencesDocument(const QString& path)
        : writer_(path, 250ms) {
        PreferencesFileContents contents = readPreferencesFile(path);
        values_ = std::move(contents.values);
        if (contents.damaged) // what was saved from it goes back in place at once
            writer_.post(values_);
    }

    // One document per file, shared by every instance open on it.
    static std::shared_ptr<PreferencesDocument> open(const QString& path) {
        static std::mutex mutex;
        static QHash<QString, std::weak_ptr<PreferencesDocument>> open;
        const QString key = QFileInfo(path).absoluteFilePath();
        const std::lock_guard lock(mutex);
        std::shared_ptr<PreferencesDocument> document = open.value(key).lock();
        if (!document) {
            document = std::make_shared<PreferencesDocument>(key);
            open.insert(key, document);
        }
        return document;
    }

    std::optional<QString> get(const QString& key) const {
        const auto it = values_.constFind(key);
        return it == values_.cend() ? std::nullopt : std::optional<QString>(*it);
    }

    void set(const QString& key, const QString& value) {
        const auto it = values_.constFind(key);
        if (it != values_.cend() && *it == value)
            return;
        values_.insert(key, value);
        writer_.post(values_);
    }

    void remove(const QString& key) {
        if (values_.remove(key) > 0)
            writer_.post(values_);
    }

    bool flush() { return writer_.flush(); }

private:
    QMap<QString, QString> values_;
    PreferencesWriter writer_;
};

FilePreferences::FilePreferences(const QString& path)
    : document_(PreferencesDocument::open(path)) {}

FilePreferences::~FilePreferences() = default;

QString FilePreferences::defaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/zefo/preferences.ini");
}

std::optional<QString> FilePreferences::get(const QString& key) const {
    return document_->get(key);
}

// The write itself happens later on the writer's thread; its failure shows in flush().
bool FilePreferences::set(const QString& key, const QString& value) {
    document_->set(key, value);
    return true;
}

bool FilePreferences::remove(const QString& key) {
    document_->remove(key);
    return true;
}

bool FilePreferences::flush() {
    return document_->flush();
}

} // namespace zefo
