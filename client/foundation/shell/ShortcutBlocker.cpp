/*
 * Decides which key combinations are suppressed and swallows them in an event filter. The tests
 * run from general to narrow: select-all first, then the desktop shell keys, of which F5 needs no
 * modifier.
 */
#include "ShortcutBlocker.h"

#include <QKeyEvent>

namespace zefo {

bool isBlockedShortcut(int key, Qt::KeyboardModifiers modifiers, bool inDesktopShell) {
    // Ctrl on Windows and Linux; Qt reports the Mac's Cmd as Ctrl too.
    const bool command = modifiers & Qt::ControlModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    if (command && key == Qt::Key_A)
        return true;
    if (!inDesktopShell)
        return false;
    if (key == Qt::Key_F5)
        return true;
    if (!command)
        return false;
    switch (key) {
    case Qt::Key_R:
    case Qt::Key_P:
    case Qt::Key_U:
        return true;
    // These need Shift as well, so Ctrl+C still copies while Ctrl+Shift+C is blocked.
    case Qt::Key_I:
    case Qt::Key_J:
    case Qt::Key_C:
        return shift;
    default:
        return false;
    }
}

bool ShortcutBlocker::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (isBlockedShortcut(key->key(), key->modifiers(), inDesktopShell_)) {
            // Accepting a ShortcutOverride tells Qt not to trigger a shortcut but to send the key
            // as an ordinary press; that KeyPress then comes through here and is dropped too.
            event->accept();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace zefo
