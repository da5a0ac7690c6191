/*
 * Builds the music stores, services and wirings as members of one object and connects them.
 * Account changes are passed on to the catalogue, player and lyrics parts, a completed sign-in to
 * the catalogue wiring alone.
 */
#include "MusicStores.h"

#include "audio/MpvChannel.h"

#include <QCoreApplication>

namespace zefo {

// Members are built in the order the header declares them, and many take references to earlier
// ones, so reordering the declarations could hand out unbuilt objects.
MusicStores::MusicStores(ApiClient& api, Preferences& preferences, ServiceAccess::TokenSource token,
                         QObject* parent)
    : QObject(parent)
    , access_(api, std::move(token))
    , library_(access_)
    , catalogueService_(access_)
    , ytmusic_(access_)
    , waveSettings_(preferences)
    , likes_(access_, library_)
    , catalogue_(access_, catalogueService_, ytmusic_, waveSettings_)
    , player_(preferences, &access_)
    , transitions_(preferences)
    , output_(player_.outputEvents(), transitions_, &access_,
              [] { return std::make_unique<MpvChannel>(); })
    , trackLists_(player_, &likes_)
    , catalogueWiring_(catalogue_, likes_)
    , playerWiring_(player_)
    , lyrics_(access_, player_)
    , wave_(access_, player_, waveSettings_, catalogue_)
    , views_(preferences, player_, lyrics_.store(), &likes_, &access_)
    , queue_(player_, wave_.status(), [this] { wave_.radio().extendWave(); }) {
    QmlSingleton<QueueObject>::set(&queue_);
    // The output needs the player's event interface to be built, so the player can receive its
    // output only now.
    player_.setOutput(&output_);
    // The last save happens as the application closes.
    if (auto* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, [this] { player_.saveSession(); });
}

MusicStores::~MusicStores() {
    // output_ is destroyed before player_, so the player must let go of the pointer first.
    player_.setOutput(nullptr);
}

void MusicStores::accountChanged(const AccountSnapshot& now, const AccountSnapshot& prev) {
    catalogueWiring_.accountChanged(now, prev);
    playerWiring_.accountChanged(now, prev);
    lyrics_.accountChanged(now, prev);
}

void MusicStores::signInCompleted() {
    catalogueWiring_.signInCompleted();
}

} // namespace zefo
