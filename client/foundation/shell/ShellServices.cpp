/*
 * Builds the shell's parts and ties them to the application object. Members are initialised in the
 * order the header declares them, and that order matters: history_ comes before the parts
 * constructed from it, and platform_ before updates_ and blocker_, which read its flags. Moving a
 * declaration would hand over an unbuilt object.
 */
#include "ShellServices.h"

#include "config/BuildSettings.h"
#include "ui/Fonts.h"

#include <QCoreApplication>

namespace zefo {

// A null host means the program is not in the desktop shell; the platform flags, and through them
// the blocked shortcuts, follow from that.
ShellServices::ShellServices(HostCommands* host, LocaleStore& locale, const BuildSettings& settings,
                             QObject* parent)
    : QObject(parent)
    , platform_(host != nullptr, isMobileUserAgent(nativeUserAgent()))
    , history_(QStringLiteral("/"))
    , navigation_(history_)
    , screens_(history_)
    , title_(history_, locale)
    , account_(nullptr)
    , links_(host, settings.serviceOrigin, settings.telegramAppLink(), settings.telegramWebUrl)
    , media_(ApiAddresses(settings.serviceOrigin))
    , updates_(platform_.windowChrome())
    , blocker_(platform_.inDesktopShell())
    , motion_([this](bool reduced) {
        // ZEFO_REDUCED_MOTION=1 asks for less motion whatever the desktop says.
        if (!Platform::systemPrefersReducedMotion())
            platform_.setReducedMotion(reduced);
    }) {
    loadBundledFonts();
#ifdef Q_OS_LINUX
    motion_.start();
#endif
    // A filter on the application object sees events before their target does.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(&blocker_);
}

ShellServices::~ShellServices() {
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(&blocker_);
}

void ShellServices::start() {
    updates_.start();
}

} // namespace zefo
