/*
 * Assembles the music stores and passes account events to the parts that depend on them. Service
 * calls share one access object carrying the token source, while playback runs from the player to
 * an output attached after both exist. On quit the player state is saved and the cross-device
 * session is told, and destruction detaches the output first.
 */
#include "MusicStores.h"

#include "audio/MpvChannel.h"

#include <QCoreApplication>

namespace zefo {

// The output needs the player's event sink, so it is built second and attached in the body. It
// receives a factory rather than a finished audio channel. waveStatus_ is default-built before the
// radio that uses it.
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
    , catalogueWiring_(catalogue_, likes_)
    , playerWiring_(player_)
    , trackPlayer_(player_)
    , trackActions_(trackPlayer_, &likes_)
    , lyrics_(access_)
    , currentLyrics_(lyrics_, player_, access_)
    , lyricsView_(lyrics_, player_)
    , waveRadio_(access_, player_, waveSettings_, catalogue_, waveStatus_)
    , waveView_(waveRadio_, waveStatus_, player_, catalogue_, waveSettings_)
    , playerStyle_(preferences)
    , nowPlaying_(player_)
    , playerView_(player_, &likes_, &access_)
    , playerViews_(playerStyle_, nowPlaying_, lyrics_)
    , transitionsView_(transitions_)
    , queueView_(player_, waveStatus_, [this] { waveRadio_.extendWave(); })
    , searchView_(access_, catalogueService_, ytmusic_, preferences, &likes_, &trackPlayer_)
    , crossDevice_(access_, player_, preferences) {
    player_.setOutput(&output_);
    // The last save happens as the application closes; the last snapshot leaves as a
    // keepalive request that the client's shutdown waits for (bounded).
    if (auto* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, [this] {
            // The local save comes first, so it does not depend on the cross-device step.
            player_.savePlayback();
            crossDevice_.aboutToClose();
        });
    // Starts last, when the player already has its output.
    crossDevice_.start();
}

MusicStores::~MusicStores() {
    // output_ is declared after player_ and so destroyed before it; without this the player would
    // be left with a dangling pointer.
    player_.setOutput(nullptr);
}

// The cross-device session is not told here, because it follows the token through its own
// subscription.
void MusicStores::accountChanged(const AccountSnapshot& now, const AccountSnapshot& prev) {
    catalogueWiring_.accountChanged(now, prev);
    playerWiring_.accountChanged(now, prev);
    currentLyrics_.accountChanged(now, prev);
    searchView_.accountChanged(now, prev);
}

void MusicStores::signInCompleted() {
    catalogueWiring_.signInCompleted();
}

} // namespace zefo
