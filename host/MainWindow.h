#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>
#include <atomic>

namespace zefo::host {

// The host's handle on the window labelled "main": close requests, showing it again, and
// the window operations behind the window commands.
class MainWindow : public QObject {
    Q_OBJECT
public:
    MainWindow(std::atomic<bool>& closeToTray, QObject* parent = nullptr);

    void attach(QWindow* window);
    QWindow* window() const { return window_; }

    // Without a system tray a hidden window could never be brought back, so a close that
    // should hide to the tray minimises instead.
    void setTrayAvailable(bool available) { trayAvailable_ = available; }

    // Leaves the minimised state, becomes visible, takes the focus. A missing window is
    // not an error.
    void showMainWindow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::atomic<bool>& closeToTray_;
    QPointer<QWindow> window_;
    bool trayAvailable_ = true;
};

} // namespace zefo::host
