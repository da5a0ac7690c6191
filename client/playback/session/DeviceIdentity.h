#pragma once

#include <QString>

namespace zefo {

class Preferences;

// How this device introduces itself to the service and to the user's other devices.
struct DeviceIdentity {
    static inline const QString kIdKey = QStringLiteral("zefo.device.id");

    QString id;   // a random UUID, kept in `zefo.device.id`
    QString name; // the operating system's name
    QString type; // "desktop", "mobile" or "web"
};

// The identity of this device: the stored id, or a new random UUID that is stored (a stored
// value that is not a plausible id is replaced). When the store does not keep it, the new id
// serves for the rest of the process.
DeviceIdentity deviceIdentity(Preferences& preferences,
                              const QString& type = QStringLiteral("desktop"));

// "Android", "iOS", "Windows", "macOS" or "Linux" for the system this runs on; "ZEFO" otherwise.
QString operatingSystemName();

} // namespace zefo
