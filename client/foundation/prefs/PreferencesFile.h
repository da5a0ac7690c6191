#pragma once

#include <QMap>
#include <QString>

namespace zefo {

struct PreferencesFileContents {
    QMap<QString, QString> values;
    // The file had an error; it now lies beside, under a ".damaged" suffix, and the values
    // are what its intact lines held.
    bool damaged = false;
};

// Reads the INI file of the preferences. A damaged file costs only its damaged lines.
PreferencesFileContents readPreferencesFile(const QString& path);

// Replaces the file with exactly these values, atomically (a temporary file renamed over it).
bool writePreferencesFile(const QString& path, const QMap<QString, QString>& values);

} // namespace zefo
