// The program of bench/ui: the listener's liked tracks, loaded from the service the way the
// client loads them (the likes store over the library service), in the catalogue's TrackList
// with covers through the client's cover provider, scrolled by the shared scroll driver.
//   zefo_ui_bench <token> <step in pixels> <settle ms>
// The service origin comes from ZEFO_SERVICE_ORIGIN, as for the client; ZEFO_UI_BENCH_SCENE
// may name another scene file.
#include "ScrollDriver.h"
#include "QuietHost.h"
#include "app/ClientApp.h"
#include "app/QmlSingletons.h"
#include "lists/TrackListModel.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <clocale>
#include <cstdlib>

Q_IMPORT_QML_PLUGIN(Zefo_FoundationPlugin)
Q_IMPORT_QML_PLUGIN(Zefo_CataloguePlugin)
Q_IMPORT_QML_PLUGIN(Zefo_PlaybackPlugin)

using namespace zefo;

namespace {

bool likesLoaded(LikesStore& likes) {
    likes.load();
    const QDeadlineTimer deadline(60000);
    while (!likes.state().isLoaded && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return likes.state().isLoaded;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    // Number parsing in the audio engine expects the C locale.
    std::setlocale(LC_NUMERIC, "C");
    if (argc < 4)
        qFatal("usage: zefo_ui_bench <token> <step> <settle ms>");
    const QString token = QString::fromLocal8Bit(argv[1]);

    QuietHost host;
    ClientApp client(host);
    // The list's music signed in with the given token, in place of the client's own.
    MusicStores music(client.api(), client.preferences(), [token] { return token; });
    registerMusicSingletons(music);
    if (!likesLoaded(music.likes()))
        qFatal("the liked tracks did not load");
    TrackListModel tracks(&music.likes());
    tracks.setTracks(music.likes().state().tracks);

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    client.attachEngine(engine);
    engine.setInitialProperties({{QStringLiteral("tracks"), QVariant::fromValue(&tracks)}});
    // Another scene may be given for profiling variants of the rows.
    engine.load(QUrl::fromLocalFile(qEnvironmentVariable("ZEFO_UI_BENCH_SCENE", UI_BENCH_SCENE)));
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
    auto* list = window ? window->findChild<QQuickItem*>(QStringLiteral("trackList")) : nullptr;
    if (!list)
        return 1;
    std::fprintf(stderr, "%d liked tracks\n", tracks.count());
    auto* driver = new scrollbench::ScrollDriver(window, list, std::atof(argv[2]));
    driver->start(std::atoi(argv[3]));
    return app.exec();
}
