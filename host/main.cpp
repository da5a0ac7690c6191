/*
 * Runs the renderer probe when its argument is the only one, otherwise limits the heap arenas
 * before starting the host.
 */
#include "HostApp.h"
#include "audio/AllocatorPolicy.h"
#include "render/RendererProbe.h"

#include <cstring>

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], zefo::host::probeRendererArgument) == 0)
        return zefo::host::runRendererProbe(argc, argv);
    zefo::limitHeapArenas();
    return zefo::host::runHost(argc, argv);
}
