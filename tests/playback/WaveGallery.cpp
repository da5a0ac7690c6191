// Grabs the wave page into PNGs over the running service:
//   wave_gallery <folder> → <folder>/wave-{loading,feed,playing,settings}.png
#include "GalleryLoop.h"
#include "PlaybackRigs.h"
#include "ServiceFixture.h"
#include "ShellTestSupport.h"
#include "api/ApiClient.h"
#include "player/PlayerStore.h"
#include "services/CatalogueService.h"
#include "services/ServiceAccess.h"
#include "services/YtMusicService.h"
#include "stores/CatalogueStore.h"
#include "stores/WaveSettingsStore.h"
#include "ui/CoverImageProvider.h"

#include <QDir>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>

// Builds the real stores and services by hand against a started service, loads the wave scene and
// saves four pictures of its window. The state is driven from C++: the feed loads, a track is
// started, then the settings change, with a wait before each later picture. There is no
// app.exec(), so events are handled only while those waits run.
Q_IMPORT_QML_PLUGIN(Zefo_FoundationPlugin)
Q_IMPORT_QML_PLUGIN(Zefo_CataloguePlugin)
Q_IMPORT_QML_PLUGIN(Zefo_PlaybackPlugin)

using namespace zefo;

using gallery::settle;
using gallery::waitFor;

int main(int argc, char** argv) {
    // Has to be chosen before the first window exists; the software renderer needs no GPU.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    // Checked after the application is built, because QGuiApplication removes the options it
    // handles itself, such as -platform, from argc and argv.
    if (argc < 2) {
        qCritical("usage: wave_gallery <folder>");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    ServiceFixture service;
    if (!service.start())
        qFatal("the service did not start: %s", qPrintable(service.lastError()));
    const QString token = service.signInAs("listener");
    QNetworkAccessManager network;
    ApiClient api(ApiAddresses(service.origin()), &network);
    // The lambda holds token by reference, so token must be declared earlier and outlive the
    // access object.
    ServiceAccess access(api, [&token] { return token; });
    QTemporaryDir dir;
    FilePreferences preferences(dir.filePath("prefs.ini"));
    CatalogueService catalogueService(access);
    YtMusicService ytmusic(access);
    WaveSettingsStore settings(preferences);
    CatalogueStore catalogue(access, catalogueService, ytmusic, settings);
    PlayerStore player(preferences, nullptr);
    WaveRig wave(access, player, settings, catalogue);
    TrackListRig trackLists(player, nullptr);

    ShellTestSetup shell;
    QQmlApplicationEngine engine;
    // Called by hand before the scene is loaded, as is the image provider below, so that both are
    // there when the QML first asks for them. The engine takes ownership of the provider.
    shell.qmlEngineAvailable(&engine);
    engine.addImageProvider(CoverImageProvider::kId, new CoverImageProvider(&network));
    engine.load(QUrl::fromLocalFile(QStringLiteral(WAVE_GALLERY_SCENE)));
    auto* window = gallery::rootWindow(engine);
    if (!window)
        return 1;
    const auto shoot = [&](const QString& name) {
        const QString path = out.filePath(QStringLiteral("wave-%1.png").arg(name));
        window->grabWindow().save(path);
        qInfo("%s", qPrintable(path));
    };

    // Must stay ahead of the first wait, since replies are delivered only once events are handled.
    shoot(QStringLiteral("loading")); // the feed is on its way
    waitFor([&] { return catalogue.state().isDiscoverLoaded; });
    settle(600);
    shoot(QStringLiteral("feed"));

    trackLists.actions().start(wave.view().tracks(), 3);
    // Both conditions are needed: the player can already be in the wave while its tracks are still
    // loading.
    waitFor([&] { return player.state().isWave() && !wave.status().state().loading; });
    settle(2600); // the energy builds up and a pulse runs through the arcs
    shoot(QStringLiteral("playing"));

    settings.setLanguage(QStringLiteral("foreign"));
    settings.setMood(QStringLiteral("calm"));
    // Searches by objectName; if the scene has no such item, the picture is still taken, without
    // toggling it.
    auto* chip = window->contentItem()->findChild<QQuickItem*>(QStringLiteral("waveSettings"));
    if (chip)
        QMetaObject::invokeMethod(chip, "toggle");
    waitFor([&] { return !wave.status().state().loading; });
    settle(800);
    shoot(QStringLiteral("settings"));
    return 0;
}
