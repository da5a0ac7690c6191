/*
 * Tells a callback whether the desktop asks for reduced motion. start() reads the toolkit files at
 * once, then subscribes to the portal's change signal and sends its Read calls without blocking.
 * Replies and signals both pass through fromPortalSetting, which turns a setting into true, false
 * or no answer. No answer leaves the callback uncalled, so the last value it was given stays in
 * force.
 */
#include "DesktopMotion.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace zefo {

namespace {

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kSettingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kReducedMotion = QStringLiteral("reduced-motion");
const QString kGnomeInterface = QStringLiteral("org.gnome.desktop.interface");
const QString kEnableAnimations = QStringLiteral("enable-animations");

// The portal wraps the value once more in older versions of Read: take the innermost one.
QVariant unwrap(QVariant value) {
    while (value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

// A missing file, a missing key and an unknown word all give nullopt rather than false, so the
// caller can go on to its next source.
std::optional<bool> iniFlag(const QString& path, const QString& key) {
    if (!QFileInfo::exists(path))
        return std::nullopt;
    const QSettings ini(path, QSettings::IniFormat);
    const QVariant value = ini.value(key);
    if (!value.isValid())
        return std::nullopt;
    const QString text = value.toString().trimmed().toLower();
    if (text == QLatin1String("false") || text == QLatin1String("0"))
        return false;
    if (text == QLatin1String("true") || text == QLatin1String("1"))
        return true;
    return std::nullopt;
}

} // namespace

DesktopMotion::DesktopMotion(Apply apply, QObject* parent)
    : QObject(parent)
    , apply_(std::move(apply)) {}

std::optional<bool> DesktopMotion::fromToolkitFiles(const QString& configHome) {
    const QDir config(configHome);
    for (const char* gtk : {"gtk-4.0/settings.ini", "gtk-3.0/settings.ini"}) {
        // GTK 4 is looked at before GTK 3, and the first file with a readable flag wins. The flag
        // says animations are on, so it is inverted: a value of 0 reads as false and returns true,
        // meaning reduced.
        if (auto animations = iniFlag(config.filePath(QLatin1String(gtk)),
                                      QStringLiteral("Settings/gtk-enable-animations")))
            return !*animations;
    }
    const QString kde = config.filePath(QStringLiteral("kdeglobals"));
    if (QFileInfo::exists(kde)) {
        const QSettings ini(kde, QSettings::IniFormat);
        bool ok = false;
        const double factor =
            ini.value(QStringLiteral("KDE/AnimationDurationFactor")).toDouble(&ok);
        // ok stays false when the key is absent or not a number. Without this test an absent key
        // would read as 0 and count as reduced; a factor of 0.5 gives false.
        if (ok)
            return factor <= 0;
    }
    return std::nullopt;
}

std::optional<bool> DesktopMotion::fromPortalSetting(const QString& nameSpace, const QString& key,
                                                     const QVariant& value) {
    const QVariant plain = unwrap(value);
    if (nameSpace == kAppearance && key == kReducedMotion && plain.canConvert<uint>())
        return plain.toUInt() == 1;
    // The type must be exactly bool, because QVariant would also convert numbers and strings. This
    // key has the opposite sense of reduced-motion, hence the negation.
    if (nameSpace == kGnomeInterface && key == kEnableAnimations &&
        plain.metaType() == QMetaType::fromType<bool>())
        return !plain.toBool();
    return std::nullopt;
}

void DesktopMotion::start() {
    QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (configHome.isEmpty())
        configHome = QDir::homePath() + QStringLiteral("/.config");
    // Runs before the bus is touched, so the callback has a value even when there is no session
    // bus.
    if (const auto reduced = fromToolkitFiles(configHome))
        apply_(*reduced);

    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    // Connected before the first Read goes out, so a change made meanwhile is still heard. The
    // slot is found by its signature text at run time, so this text must follow a change to
    // onSettingChanged's name or parameters.
    bus.connect(kPortalService, kPortalPath, kSettingsInterface, QStringLiteral("SettingChanged"),
                this, SLOT(onSettingChanged(QString, QString, QDBusVariant)));
    // The portal's own appearance key first; GNOME's older switch where it has none.
    ask(kAppearance, kReducedMotion, [this] { ask(kGnomeInterface, kEnableAnimations, {}); });
}

void DesktopMotion::ask(const QString& nameSpace, const QString& key,
                        std::function<void()> otherwise) {
    QDBusMessage call = QDBusMessage::createMethodCall(kPortalService, kPortalPath,
                                                       kSettingsInterface, QStringLiteral("Read"));
    call << nameSpace << key;
    // The call times out after 2000 ms, which counts as an error. The watcher is a child of this
    // object, and this object is also the connection's context, so the lambda does not run once it
    // is destroyed.
    auto* watcher =
        new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call, 2000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, watcher, nameSpace, key, otherwise = std::move(otherwise)] {
                // The watcher is still emitting its signal and is read just below, so its deletion
                // has to wait for the event loop.
                watcher->deleteLater();
                const QDBusPendingReply<QDBusVariant> reply = *watcher;
                const auto reduced =
                    reply.isError()
                        ? std::nullopt
                        : fromPortalSetting(nameSpace, key, QVariant::fromValue(reply.value()));
                // One usable answer ends the chain. The second ask is given an empty `otherwise`,
                // so it ends there even without one.
                if (reduced)
                    apply_(*reduced);
                else if (otherwise)
                    otherwise();
            });
}

// The signal also reports settings of no interest here; those come back as nullopt and are
// dropped.
void DesktopMotion::onSettingChanged(const QString& nameSpace, const QString& key,
                                     const QDBusVariant& value) {
    if (const auto reduced = fromPortalSetting(nameSpace, key, QVariant::fromValue(value)))
        apply_(*reduced);
}

} // namespace zefo
