/*
 * Maps key presses to steps through the history.
 */
#include "NavigationKeys.h"

#include "NavigationHistory.h"

namespace zefo {

bool handleNavigationKey(NavigationHistory& history, int key, Qt::KeyboardModifiers modifiers) {
    // The keypad flag is ignored because arrow keys can carry it; Ctrl+Alt+Left still does not
    // match.
    const bool altOnly = (modifiers & ~Qt::KeypadModifier) == Qt::AltModifier;
    if (key == Qt::Key_Back || (altOnly && key == Qt::Key_Left)) {
        history.back();
        return true;
    }
    if (key == Qt::Key_Forward || (altOnly && key == Qt::Key_Right)) {
        history.forward();
        return true;
    }
    return false;
}

} // namespace zefo
