#include "PreferencesFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryFile>

namespace zefo {

namespace {

QMap<QString, QString> valuesIn(const QSettings& settings) {
    QMap<QString, QString> values;
    for (const QString& key : settings.allKeys()) {
        const QVariant value = key.isEmpty() ? QVariant() : settings.value(key);
        if (value.isValid())
            values.insert(key, value.toString());
    }
    return values;
}

// The one line QSettings rejects is a section header without its "]"; it would also file
// every later key under a made-up section. Dropping it leaves the other lines as they were.
QByteArray withoutBrokenSectionHeaders(const QByteArray& bytes) {
    QByteArray kept;
    for (const QByteArray& line : bytes.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.startsWith('[') && !trimmed.contains(']'))
            continue;
        kept += line + '\n';
    }
    return kept;
}

QMap<QString, QString> salvage(const QByteArray& bytes) {
    // A file of its own: QSettings caches what it parsed per path.
    QTemporaryFile copy;
    if (!copy.open())
        return {};
    copy.write(withoutBrokenSectionHeaders(bytes));
    copy.close();
    return valuesIn(QSettings(copy.fileName(), QSettings::IniFormat));
}

} // namespace

PreferencesFileContents readPreferencesFile(const QString& path) {
    {
        const QSettings settings(path, QSettings::IniFormat);
        if (settings.status() == QSettings::NoError)
            return {valuesIn(settings), false};
    }
    if (!QFileInfo(path).isFile()) // a folder in its place, say: nothing to read or keep
        return {};
    QByteArray bytes;
    if (QFile file(path); file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    // Kept for inspection rather than overwritten by the next write.
    const QString aside = path + QStringLiteral(".damaged");
    QFile::remove(aside);
    QFile::rename(path, aside);
    return {salvage(bytes), true};
}

bool writePreferencesFile(const QString& path, const QMap<QString, QString>& values) {
    QSettings settings(path, QSettings::IniFormat);
    settings.setAtomicSyncRequired(true); // QSettings then writes a temporary file and renames it
    settings.clear();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        settings.setValue(it.key(), it.value());
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace zefo
