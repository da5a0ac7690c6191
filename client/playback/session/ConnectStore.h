#pragma once

#include "ConnectMessages.h"
#include "store/Store.h"

#include <QList>

namespace zefo {

struct ConnectState {
    QList<RemoteDevice> devices; // the other connected devices, empty while not connected
    bool operator==(const ConnectState&) const = default;
};

// The listener's other devices on the player connection; a device that starts playing
// pauses those that play.
class ConnectStore : public Store<ConnectState> {};

} // namespace zefo
