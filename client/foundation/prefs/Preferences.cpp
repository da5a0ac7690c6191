#include "Preferences.h"

#include <QSettings>
#include <QStandardPaths>

namespace zefo {

FilePreferences::FilePreferences(QString path)
    : path_(std::move(path)) {}

QString FilePreferences::defaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/zefo/preferences.ini");
}

// QSettings treats "/" as a group separator and escapes other characters itself, so the
// dotted keys are stored verbatim. A fresh QSettings per call keeps the file the source
// of truth when several stores (or processes) write.
std::optional<QString> FilePreferences::get(const QString& key) const {
    QSettings settings(path_, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return std::nullopt;
    const QVariant value = settings.value(key);
    if (!value.isValid())
        return std::nullopt;
    return value.toString();
}

bool FilePreferences::set(const QString& key, const QString& value) {
    QSettings settings(path_, QSettings::IniFormat);
    settings.setValue(key, value);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

bool FilePreferences::remove(const QString& key) {
    QSettings settings(path_, QSettings::IniFormat);
    settings.remove(key);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace zefo
