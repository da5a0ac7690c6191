/*
 * Watches the attached window for close requests and, depending on a shared flag, lets them
 * through or turns them into hiding or minimising; showMainWindow undoes either.
 */
#include "MainWindow.h"

#include <QEvent>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcWindow, "zefo.host.window")

namespace zefo::host {

MainWindow::MainWindow(std::atomic<bool>& closeToTray, QObject* parent)
    : QObject(parent)
    , closeToTray_(closeToTray) {}

// Passing null just detaches. The old window loses its filter first, so its close events no longer
// arrive here.
void MainWindow::attach(QWindow* window) {
    if (window_)
        window_->removeEventFilter(this);
    window_ = window;
    if (window_)
        window_->installEventFilter(this);
}

void MainWindow::showMainWindow() {
    if (!window_)
        return;
    // Clears only the minimised bit, so a maximised window comes back maximised.
    window_->setWindowStates(window_->windowStates() & ~Qt::WindowMinimized);
    window_->show();
    window_->raise();
    window_->requestActivate();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_ || event->type() != QEvent::Close)
        return QObject::eventFilter(watched, event);
    qCDebug(lcWindow, "close request; close to tray: %s", closeToTray_.load() ? "on" : "off");
    if (!closeToTray_.load())
        return false; // let it close; the last window gone ends the program
    // Ignoring the event refuses the close, and returning true below keeps it from the window's
    // own handler.
    event->ignore();
    if (trayAvailable_) {
        window_->hide();
    } else {
        qCInfo(lcWindow) << "no system tray: minimising instead of hiding";
        window_->showMinimized();
    }
    return true;
}

} // namespace zefo::host
