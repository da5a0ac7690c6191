/*
 * Writes and looks up URL scheme keys in the registry through QSettings. Registration is
 * synchronous: the callback runs before the function returns.
 */
#include "../SchemeRegistration.h"

#include <QDir>
#include <QSettings>

namespace zefo::host {

// HKCU\Software\Classes\<scheme>: "URL Protocol" marks it a URL scheme; the open command
// passes the link as the first argument.
void registerSchemeHandler(const QString& scheme, const QString& executable,
                           std::function<void(const QString& error)> done) {
    QSettings classes(QStringLiteral("HKEY_CURRENT_USER\\Software\\Classes\\") + scheme,
                      QSettings::NativeFormat);
    // In the native format, "Default" names the key's unnamed default value.
    classes.setValue(QStringLiteral("Default"), QStringLiteral("URL:ZEFO"));
    classes.setValue(QStringLiteral("URL Protocol"), QString());
    // Both arguments are filled in by one arg() call, so the inserted %1 is not replaced again and
    // stays for the shell to fill with the link.
    classes.setValue(QStringLiteral("shell/open/command/Default"),
                     QStringLiteral("\"%1\" \"%2\"")
                         .arg(QDir::toNativeSeparators(executable), QStringLiteral("%1")));
    // Writes the pending values out now, so that status() reflects the outcome.
    classes.sync();
    done(classes.status() == QSettings::NoError ? QString()
                                                : QStringLiteral("cannot write the registry"));
}

bool hasSchemeHandler(const QString& scheme) {
    // This root merges the user's and the machine's classes, so either kind of registration is
    // found.
    const QSettings classes(QStringLiteral("HKEY_CLASSES_ROOT\\") + scheme,
                            QSettings::NativeFormat);
    return classes.contains(QStringLiteral("URL Protocol"));
}

} // namespace zefo::host
