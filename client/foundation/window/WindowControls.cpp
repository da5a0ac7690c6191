/*
 * Sends window commands to the host and mirrors the maximised state for QML. The host pointer is
 * used without a null test, so it must be set.
 */
#include "WindowControls.h"

#include "desktop/HostCommands.h"

#include <QCoro/QCoroTask>
#include <QPointer>

namespace zefo {

WindowControls::WindowControls(HostCommands* host, QObject* parent)
    : QObject(parent)
    , host_(host) {}

void WindowControls::minimize() {
    host_->minimizeWindow();
}

void WindowControls::close() {
    host_->closeWindow();
}

void WindowControls::startDrag() {
    host_->startDragging();
}

void WindowControls::toggleMaximize() {
    // The pointers are passed as parameters because a coroutine copies those into its frame, while
    // captures would die with the temporary lambda. QPointer turns null if the object is destroyed
    // during the wait.
    [](QPointer<WindowControls> self, HostCommands* host) -> QCoro::Task<> {
        co_await host->toggleMaximizeWindow();
        if (self)
            self->refresh();
    }(this, host_);
}

void WindowControls::refresh() {
    [](QPointer<WindowControls> self, HostCommands* host) -> QCoro::Task<> {
        const HostReply reply = co_await host->isWindowMaximized();
        if (self && reply.ok)
            self->setMaximized(reply.data.toBool());
    }(this, host_);
}

void WindowControls::setMaximized(bool value) {
    if (maximized_ == value)
        return;
    maximized_ = value;
    Q_EMIT maximizedChanged();
}

} // namespace zefo
