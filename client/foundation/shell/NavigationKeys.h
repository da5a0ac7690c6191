#pragma once

#include <Qt>

namespace zefo {

class NavigationHistory;

// Back and forward through the history as desktop programs do it: Alt+Left and Alt+Right,
// and the Back and Forward keys (which the mouse's extra buttons also send). True when the
// key was one of them, whether or not there was anywhere to go.
bool handleNavigationKey(NavigationHistory& history, int key, Qt::KeyboardModifiers modifiers);

} // namespace zefo
