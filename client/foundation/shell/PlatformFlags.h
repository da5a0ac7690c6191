#pragma once

#include "qmlsupport/QmlSingleton.h"
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;
class QWindow;

namespace zefo {

// "android", "iphone" or "ipad" in the user-agent text, case-insensitive.
bool isMobileUserAgent(const QString& userAgent);
// The native program's stand-in for a user agent: the OS kind and product name.
QString nativeUserAgent();

// Computed once at start. The narrow layout applies below 800 px of window width.
class Platform : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool inDesktopShell READ inDesktopShell CONSTANT)
    Q_PROPERTY(bool isMobileDevice READ isMobileDevice CONSTANT)
    Q_PROPERTY(bool windowChrome READ windowChrome CONSTANT)
    Q_PROPERTY(QString platformName READ platformName CONSTANT)
    Q_PROPERTY(
        bool reducedMotion READ reducedMotion WRITE setReducedMotion NOTIFY reducedMotionChanged)
    Q_PROPERTY(int narrowBelow READ narrowBelow CONSTANT)
    Q_PROPERTY(bool windowShown READ windowShown NOTIFY windowShownChanged)
public:
    // No default constructor: QML must take the instance from create().
    Platform(bool inDesktopShell, bool isMobileDevice, QObject* parent = nullptr);

    static Platform* create(QQmlEngine*, QJSEngine*);

    bool inDesktopShell() const { return inDesktopShell_; }
    bool isMobileDevice() const { return isMobileDevice_; }
    bool windowChrome() const { return inDesktopShell_ && !isMobileDevice_; }
    // "mobile" inside the desktop shell on a mobile device, else "desktop".
    QString platformName() const;
    bool reducedMotion() const { return reducedMotion_; }
    void setReducedMotion(bool on);
    int narrowBelow() const { return 800; }
    Q_INVOKABLE bool isNarrow(double windowWidth) const { return windowWidth < narrowBelow(); }

    // Whether the main window can be seen: not hidden (to the tray) and not minimised. Loops
    // that only decorate stop while it cannot.
    bool windowShown() const { return windowShown_; }
    void watchWindow(QWindow* window);

    // The system's reduced-motion setting (Windows: client-area animations off).
    static bool systemPrefersReducedMotion();

Q_SIGNALS:
    void reducedMotionChanged();
    void windowShownChanged();

private:
    bool inDesktopShell_;
    bool isMobileDevice_;
    bool reducedMotion_;
    bool windowShown_ = true;
    QMetaObject::Connection windowWatch_;
};

} // namespace zefo
