/*
 * Hands the shell the address of the player layer's QML view.
 */
#include "PlayerLayerRoute.h"

#include "shell/ShellScreens.h"

namespace zefo {

void registerPlayerLayer(ShellScreens& screens) {
    screens.registerPlayerLayer(kPlayerLayerView);
}

} // namespace zefo
