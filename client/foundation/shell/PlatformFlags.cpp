/*
 * Holds what the interface needs to know of its surroundings: the kind of device, whether the
 * window is shown and whether motion is reduced. The device flags are fixed at construction, while
 * the other two can change later and signal only real changes.
 */
#include "PlatformFlags.h"

#include <QQmlEngine>
#include <QSysInfo>
#include <QWindow>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace zefo {

bool isMobileUserAgent(const QString& userAgent) {
    const QString text = userAgent.toLower();
    return text.contains(QLatin1String("android")) || text.contains(QLatin1String("iphone")) ||
           text.contains(QLatin1String("ipad"));
}

QString nativeUserAgent() {
    return QSysInfo::productType() + QLatin1Char(' ') + QSysInfo::prettyProductName();
}

// The system's motion setting is read once, here; later changes come through setReducedMotion.
Platform::Platform(bool inDesktopShell, bool isMobileDevice, QObject* parent)
    : QObject(parent)
    , inDesktopShell_(inDesktopShell)
    , isMobileDevice_(isMobileDevice)
    , reducedMotion_(systemPrefersReducedMotion()) {}

Platform* Platform::create(QQmlEngine* engine, QJSEngine*) {
    if (auto* instance = QmlSingleton<Platform>::get())
        return instance;
    return new Platform(false, false, engine);
}

// Both flags are needed for "mobile": a mobile device outside the desktop shell is still
// "desktop".
QString Platform::platformName() const {
    return isMobileDevice_ && inDesktopShell_ ? QStringLiteral("mobile")
                                              : QStringLiteral("desktop");
}

void Platform::watchWindow(QWindow* window) {
    // Drops the previous window, so that one window at most drives the flag.
    QObject::disconnect(windowWatch_);
    const auto follow = [this](QWindow::Visibility visibility) {
        // Going from maximized to full screen keeps this true and sends nothing.
        const bool shown = visibility != QWindow::Hidden && visibility != QWindow::Minimized;
        if (shown == windowShown_)
            return;
        windowShown_ = shown;
        emit windowShownChanged();
    };
    // Applied at once because the signal reports only later changes; without a window the state
    // counts as shown.
    follow(window ? window->visibility() : QWindow::Windowed);
    if (window)
        windowWatch_ = connect(window, &QWindow::visibilityChanged, this, follow);
}

void Platform::setReducedMotion(bool on) {
    if (reducedMotion_ == on)
        return;
    reducedMotion_ = on;
    emit reducedMotionChanged();
}

bool Platform::systemPrefersReducedMotion() {
#ifdef Q_OS_WIN
    BOOL animations = TRUE;
    // When the call succeeds its answer is final; the environment variable counts only if it fails
    // or on other systems.
    if (SystemParametersInfoW(SPI_GETCLIENTAREAANIMATION, 0, &animations, 0))
        return !animations;
#endif
    return qEnvironmentVariableIntValue("ZEFO_REDUCED_MOTION") == 1;
}

} // namespace zefo
