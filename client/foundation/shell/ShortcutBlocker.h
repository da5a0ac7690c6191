#pragma once

#include <QObject>

namespace zefo {

// Browser-style shortcuts the window cancels before any other handler sees them: select-all
// (Ctrl/Cmd+A) everywhere, and inside the desktop shell F5, Ctrl/Cmd+R, +P, +U and
// Ctrl/Cmd+Shift+I, +J, +C.
bool isBlockedShortcut(int key, Qt::KeyboardModifiers modifiers, bool inDesktopShell);

// Installed on the application, it drops those key presses (and their shortcut overrides).
class ShortcutBlocker : public QObject {
    Q_OBJECT
public:
    explicit ShortcutBlocker(bool inDesktopShell, QObject* parent = nullptr)
        : QObject(parent)
        , inDesktopShell_(inDesktopShell) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool inDesktopShell_;
};

} // namespace zefo
