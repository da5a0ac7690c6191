/*
 * Joins one MprisControls on the session bus to a MediaControlsSync for the given player, both
 * living as long as the owner.
 */
#include "SystemMediaControls.h"

#include "mpris/MediaControlsSync.h"
#include "mpris/MprisControls.h"

#include <QDBusConnection>

namespace zefo {

struct SystemMediaControls::Parts {
    MprisControls mpris{QDBusConnection::sessionBus()};
    // Must stay declared after mpris, which its constructor receives; it is also destroyed first.
    MediaControlsSync sync;
    explicit Parts(PlayerStore& player)
        : sync(player, mpris) {}
};

SystemMediaControls::SystemMediaControls(PlayerStore& player)
    : parts_(std::make_unique<Parts>(player)) {}

SystemMediaControls::~SystemMediaControls() = default;

bool SystemMediaControls::isAvailable() const {
    return parts_->mpris.isRegistered();
}

} // namespace zefo
