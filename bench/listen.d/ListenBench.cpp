// The program of bench/listen: the whole client signed in as the demo listener, its window
// drawn with the scene graph the program itself would pick, the wave playing. It measures
// the wave page, the library page, the hidden window and a pause, then skips through the
// wave with a visit to the full-screen lyrics every tenth track.
//   zefo_listen_bench <password> <probe program> <phase ms> <skips> <skip interval ms>
// The service origin comes from ZEFO_SERVICE_ORIGIN, as for the client.
#include "ClientWindow.h"
#include "ListenMeter.h"
#include "audio/AllocatorPolicy.h"
#include "render/SceneGraphChoice.h"

#include <QGuiApplication>
#include <QProcessEnvironment>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QtQml/qqmlextensionplugin.h>
#include <clocale>
#include <cstdlib>

Q_IMPORT_QML_PLUGIN(Zefo_FoundationPlugin)
Q_IMPORT_QML_PLUGIN(Zefo_CataloguePlugin)
Q_IMPORT_QML_PLUGIN(Zefo_PlaybackPlugin)

using namespace listenbench;

namespace {

// The client's root view, with the listener's actions within reach of the driver.
constexpr char scene[] = R"(
import QtQuick
import QtQuick.Window
import Zefo.Foundation
import Zefo.Playback
Window {
    visible: true
    color: "#0c0c12"
    readonly property bool playing: Player.isPlaying && Player.positionSeconds > 0.5
    readonly property string trackId: Player.trackId
    function startWave() { Wave.press() }
    function next() { Player.nextTrack() }
    function togglePlay() { Player.togglePlay() }
    function openLyrics() { PlayerViews.openNowPlaying(); Lyrics.open() }
    function closeLyrics() { Lyrics.close(); PlayerViews.closeNowPlaying() }
    ClientRoot { anchors.fill: parent }
}
)";

bool call(QObject* window, const char* method) {
    return QMetaObject::invokeMethod(window, method);
}

} // namespace

int main(int argc, char** argv) {
    zefo::limitHeapArenas(); // as the program does
    QGuiApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C"); // the audio engine parses numbers in the C locale
    if (argc < 6)
        qFatal("usage: zefo_listen_bench <password> <probe program> <phase ms> <skips> <skip ms>");
    const int phaseMs = std::atoi(argv[3]);
    const int skips = std::atoi(argv[4]);
    const int skipMs = std::atoi(argv[5]);

    // The same choice as the program's own start makes (the bench's cache is its own).
    zefo::host::SceneGraphChoice sceneGraph(
        {.program = QString::fromLocal8Bit(argv[2]),
         .cacheFile = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
                      QStringLiteral("/renderer"),
         .displayKey = QGuiApplication::platformName(),
         .environment = QProcessEnvironment::systemEnvironment()});
    sceneGraph.applyBeforeFirstWindow();
    std::fprintf(stderr, "scene graph: %s\n", qPrintable(sceneGraph.reason()));

    benchclient::ClientWindow whole(scene);
    zefo::ClientApp& client = whole.client();
    QQuickWindow* window = whole.window();
    countFrames(window);

    client.session().login(QStringLiteral("listener@zefo.test"), QString::fromLocal8Bit(argv[1]));
    if (!waitFor([&] { return client.session().state().token.has_value(); }, 30000))
        qFatal("sign-in failed");
    client.shell().history().route(QStringLiteral("/"));
    idle(1000);
    call(window, "startWave");
    const auto playing = [window] { return window->property("playing").toBool(); };
    if (!waitFor(playing, 30000))
        qFatal("the wave did not start playing");
    std::printf("track %s\n", qPrintable(window->property("trackId").toString()));
    std::fflush(stdout);

    measurePhase("wave", 3000, phaseMs);
    reportPss("playing");
    client.shell().history().route(QStringLiteral("/library"));
    measurePhase("library", 3000, phaseMs);
    window->hide();
    measurePhase("hidden", 2000, phaseMs);
    window->show();
    client.shell().history().route(QStringLiteral("/"));
    call(window, "togglePlay");
    measurePhase("paused", 3000, phaseMs);
    call(window, "togglePlay");
    if (!waitFor(playing, 30000))
        qFatal("playing did not resume");
    idle(3000);
    reportPss("first"); // every page visited once: what the skips are held against

    for (int skip = 1; skip <= skips; ++skip) {
        const QString before = window->property("trackId").toString();
        call(window, "next");
        waitFor([&] { return window->property("trackId").toString() != before && playing(); },
                15000);
        if (skip % 10 == 0) {
            call(window, "openLyrics");
            idle(skipMs);
            call(window, "closeLyrics");
        }
        idle(skipMs);
    }
    idle(3000);
    reportPss("skipped");
    return 0;
}
