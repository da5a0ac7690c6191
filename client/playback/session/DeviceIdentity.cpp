/*
 * Supplies the id, name and type under which this device is known. The id is read from the
 * preferences and replaced when it fails the pattern, while name and type are worked out anew on
 * each call.
 */
#include "DeviceIdentity.h"

#include "prefs/Preferences.h"

#include <QRegularExpression>
#include <QSysInfo>
#include <QUuid>

namespace zefo {

namespace {

// What the service accepts as a device id, and what this program ever writes.
bool isPlausibleId(const QString& id) {
    static const QRegularExpression pattern(QStringLiteral("^[0-9A-Za-z-]{8,64}$"));
    return pattern.match(id).hasMatch();
}

} // namespace

DeviceIdentity deviceIdentity(Preferences& preferences, const QString& type) {
    QString id = preferences.get(DeviceIdentity::kIdKey).value_or(QString());
    // A missing id arrives here as an empty string and fails the pattern too. The new UUID has 36
    // hex digits and hyphens, so it passes on the next start.
    if (!isPlausibleId(id)) {
        id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        preferences.set(DeviceIdentity::kIdKey, id); // a failure leaves the id for this run
    }
    return {id, operatingSystemName(), type};
}

QString operatingSystemName() {
    const QString product = QSysInfo::productType();
    if (product == QLatin1String("android"))
        return QStringLiteral("Android");
    if (product == QLatin1String("ios"))
        return QStringLiteral("iOS");
    if (product == QLatin1String("windows"))
        return QStringLiteral("Windows");
    if (product == QLatin1String("macos") || product == QLatin1String("osx"))
        return QStringLiteral("macOS");
    // On Linux the product type names the distribution, so the kernel is asked instead. Android
    // has a Linux kernel as well and must be tested earlier.
    if (QSysInfo::kernelType() == QLatin1String("linux"))
        return QStringLiteral("Linux");
    return QStringLiteral("ZEFO");
}

} // namespace zefo
