#pragma once

#include "WaveObject.h"
#include "WaveRadio.h"
#include "WaveStatusStore.h"

namespace zefo {

// The wave side of the music stores: its status, the radio (wired to the player and the
// wave settings for the client's life) and its QML face, which becomes the `Wave` singleton.
class WaveParts {
public:
    WaveParts(const ServiceAccess& access, PlayerStore& player, WaveSettingsStore& settings,
              CatalogueStore& catalogue);
    ~WaveParts();

    WaveStatusStore& status() { return status_; }
    WaveRadio& radio() { return radio_; }
    WaveObject& view() { return view_; }

private:
    WaveStatusStore status_;
    WaveRadio radio_;
    WaveObject view_;
};

} // namespace zefo
