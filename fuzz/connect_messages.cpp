// Texts on the player connection's WebSocket, one message a line, received by a connection
// whose player holds a queue: device lists and remote commands from the listener's other
// devices, or anything else the socket may carry.

#include "FuzzSupport.h"

#include "MemoryPreferences.h"
#include "PlayerRig.h"
#include "TrackBuilders.h"
#include "api/ApiAddresses.h"
#include "api/ApiClient.h"
#include "services/ServiceAccess.h"
#include "session/ConnectStore.h"
#include "session/PlayerConnection.h"

#include <cmath>

using namespace zefo;

namespace {

const QString kOwnId = QStringLiteral("3f0c9a52-7d1e-4b8a-9c61-2e5f08d4a7b3");

void checkState(const PlayerState& state, const ConnectState& devices) {
    for (const RemoteDevice& device : devices.devices)
        FUZZ_CHECK(!device.id.isEmpty() && device.id != kOwnId);
    FUZZ_CHECK(std::isfinite(state.positionSeconds) && state.positionSeconds >= 0);
    if (state.track)
        FUZZ_CHECK(state.positionSeconds <= std::max(0.0, state.track->durationSeconds));
    FUZZ_CHECK(state.cursor >= 0 && state.cursor < state.order.size());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ApiClient api(ApiAddresses(QStringLiteral("http://127.0.0.1:9")), nullptr);
    static const ServiceAccess access(api, [] { return QString(); });

    PlayerRig player;
    player.store.playQueue({track("a1"), track("a2").seconds(95.5), track("a3").seconds(0)}, 1, {});
    ConnectStore devices;
    PlayerConnection connection(access, player.store, devices,
                                DeviceIdentity{kOwnId, QStringLiteral("Linux"), "desktop"});

    const QString text = QString::fromUtf8(fuzz::bytesOf(data, size));
    for (const QString& message : text.split(u'\n')) {
        connection.receive(message);
        checkState(player.store.state(), devices.state());
    }
    return 0;
}
