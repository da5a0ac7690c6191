/*
 * Owns the session sync and the live connection and passes them the same events. Start and token
 * changes reach both, the sync first; of the window events, the connection hears only that the
 * window is shown. `watchWindow` turns Qt's window signals into those calls.
 */
#include "CrossDevice.h"

#include <QWindow>

namespace zefo {

namespace {

bool isShown(QWindow::Visibility visibility) {
    return visibility != QWindow::Hidden && visibility != QWindow::Minimized;
}

} // namespace

// `device_` and `devices_` are declared before the two parts that receive them and must stay so,
// as members are initialised in declaration order.
CrossDevice::CrossDevice(const ServiceAccess& access, PlayerStore& player, Preferences& preferences,
                         const QString& deviceType, SessionSync::Clock clock, QObject* parent)
    : QObject(parent)
    , device_(deviceIdentity(preferences, deviceType))
    , sync_(access, player, preferences, device_, clock)
    , connection_(access, player, devices_, device_, clock) {}

// QObject's own destructor would cut these connections only after `sync_` and `connection_` are
// gone.
CrossDevice::~CrossDevice() {
    QObject::disconnect(visibilityWatch_);
    QObject::disconnect(focusWatch_);
}

void CrossDevice::start() {
    sync_.start();
    connection_.start();
}

void CrossDevice::tokenChanged(const QString& now, const QString& prev) {
    sync_.tokenChanged(now, prev);
    connection_.tokenChanged(now, prev);
}

void CrossDevice::watchWindow(QWindow* window) {
    QObject::disconnect(visibilityWatch_);
    QObject::disconnect(focusWatch_);
    window_ = window;
    if (!window)
        return;
    windowVisible_ = isShown(window->visibility());
    visibilityWatch_ =
        connect(window, &QWindow::visibilityChanged, this, [this](QWindow::Visibility visibility) {
            const bool shown = isShown(visibility);
            // Going from maximized to full screen is shown both times and passes no call on; only
            // crossing between shown and hidden or minimized does.
            if (shown == windowVisible_)
                return;
            windowVisible_ = shown;
            if (shown)
                windowShown();
            else
                windowHidden();
        });
    focusWatch_ = connect(window, &QWindow::activeChanged, this, [this] {
        // The signal also fires when the window loses focus, which is filtered out here.
        if (window_ && window_->isActive())
            windowFocused();
    });
}

void CrossDevice::windowHidden() {
    sync_.windowHidden();
}

void CrossDevice::windowShown() {
    sync_.windowShown();
    connection_.windowShown();
}

void CrossDevice::windowFocused() {
    sync_.windowFocused();
}

void CrossDevice::aboutToClose() {
    sync_.aboutToClose();
}

} // namespace zefo
