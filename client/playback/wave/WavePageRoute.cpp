/*
 * Ties the wave page's QML view to the shell's Overview screen.
 */
#include "WavePageRoute.h"

#include "shell/Routes.h"
#include "shell/ShellScreens.h"

namespace zefo {

void registerWavePage(ShellScreens& screens) {
    screens.registerPage(RouteScreen::Overview, kWavePageView);
}

} // namespace zefo
