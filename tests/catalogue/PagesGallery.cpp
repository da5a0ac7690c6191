// Grabs the album, artist and playlist pages and the library into PNGs over the running
// service:
//   pages_gallery <folder> → <folder>/pages-<state>.png
#include "PagesScene.h"

#include <QDir>
#include <QGuiApplication>

// Statically linked QML plugins have to be referenced explicitly, or the linker may drop them and
// the scene's imports would fail to resolve.
Q_IMPORT_QML_PLUGIN(Zefo_FoundationPlugin)
Q_IMPORT_QML_PLUGIN(Zefo_CataloguePlugin)
Q_IMPORT_QML_PLUGIN(Zefo_PlaybackPlugin)

using namespace zefo;

int main(int argc, char** argv) {
    // The graphics API has to be chosen before the first window sets up its scene graph, so this
    // comes before the scene is made. The software renderer needs no GPU.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    // QGuiApplication has already removed the options it handles itself, such as -platform, so
    // argc counts what is left.
    if (argc < 2) {
        qCritical("usage: pages_gallery <folder>");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    PagesScene scene;
    if (!scene.ready())
        qFatal("the service did not start: %s", qPrintable(scene.service.lastError()));
    // load() has to come before open(), setSignedIn() and the library calls, because it creates
    // the shell and the pages they use.
    QQuickWindow* window = scene.load();
    if (!window)
        return 1;
    scene.loadCatalogue();
    const auto shoot = [&](const QString& name, const QString& address) {
        scene.open(QStringLiteral("/overview")); // each page opened afresh
        scene.open(address);
        gallery::settle(2000); // covers arrive
        const QString path = out.filePath(QStringLiteral("pages-%1.png").arg(name));
        window->grabWindow().save(path);
        qInfo("%s", qPrintable(path));
    };

    shoot(QStringLiteral("album"),
          QStringLiteral("/album?title=Night+Signals&artist=Lantern+Hall"));
    shoot(QStringLiteral("album-unplayable"),
          QStringLiteral("/album?title=First+Demos&artist=Hollow+Pines"));
    shoot(QStringLiteral("album-skeleton"), QStringLiteral("/album"));
    shoot(QStringLiteral("artist"), QStringLiteral("/artist?name=Lantern+Hall"));
    shoot(QStringLiteral("artist-skeleton"), QStringLiteral("/artist"));
    shoot(QStringLiteral("artist-failed"), QStringLiteral("/artist?name=Nobody+Here"));
    shoot(QStringLiteral("playlist"), QStringLiteral("/playlist?id=pl04"));
    shoot(QStringLiteral("playlist-empty"), QStringLiteral("/playlist?id=pl06"));
    // Signing out empties the token and notifies the pages. It is undone right after this shot,
    // since the later ones expect a signed-in listener.
    scene.setSignedIn(false);
    shoot(QStringLiteral("playlist-signed-out"), QStringLiteral("/playlist?id=pl05"));
    scene.setSignedIn(true);
    window->resize(620, 1300);
    shoot(QStringLiteral("album-narrow"), QStringLiteral("/album?title=Don%27t+Wait+Up"));
    shoot(QStringLiteral("artist-narrow"), QStringLiteral("/artist?name=Neon+Harbor"));

    // The library: each tab signed in and out, a filter with few hits, the carousels at rest
    // and part-way, and the narrow layout.
    LibraryObject& library = scene.pages->library();
    // Unlike shoot(), this does not navigate: it captures whatever tab, filter and scroll position
    // the library has at the moment.
    const auto grab = [&](const QString& name) {
        gallery::settle(1500);
        const QString path = out.filePath(QStringLiteral("library-%1.png").arg(name));
        window->grabWindow().save(path);
        qInfo("%s", qPrintable(path));
    };
    // The first grab selects no tab itself, so the library must already be on Liked. Each run ends
    // on Artists.
    const auto shootTabs = [&](const QString& suffix) {
        scene.open(QStringLiteral("/overview"));
        scene.open(QStringLiteral("/library"));
        grab(QStringLiteral("liked") + suffix);
        library.setTab(LibraryTab::Playlists);
        grab(QStringLiteral("playlists") + suffix);
        library.setTab(LibraryTab::Albums);
        grab(QStringLiteral("albums") + suffix);
        library.setTab(LibraryTab::Artists);
        grab(QStringLiteral("artists") + suffix);
    };
    window->resize(1100, 1500);
    shootTabs(QString());
    // This puts back the tab that shootTabs() left on Artists. The narrow and signed-out shots
    // further down rely on it too.
    library.setTab(LibraryTab::Liked);
    library.setFilter(QStringLiteral("orbit"));
    grab(QStringLiteral("filter"));
    library.setFilter(QString());
    // Without a carousel in the window this one shot is skipped and the run goes on.
    if (QQuickItem* track =
            gallery::findNamed(window->contentItem(), QStringLiteral("carouselTrack"))) {
        track->setProperty("contentX", 300);
        grab(QStringLiteral("carousel-scrolled"));
    }
    window->resize(620, 1500);
    // Passing through the overview leaves the scrolled page, so the library is opened again at the
    // narrow width.
    scene.open(QStringLiteral("/overview"));
    scene.open(QStringLiteral("/library"));
    grab(QStringLiteral("narrow"));
    window->resize(1100, 1500);
    scene.setSignedIn(false);
    shootTabs(QStringLiteral("-signed-out"));
    return 0;
}
