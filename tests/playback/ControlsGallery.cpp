// Grabs the track list, its header, tiles and the player controls into PNGs:
//   controls_gallery <folder> → <folder>/controls-{wide,menu,narrow}.png
#include "GalleryLoop.h"
#include "TrackListTestSupport.h"

#include <QDir>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

// The plugins are linked statically, so without these imports the scene's QML modules would not be
// registered.
Q_IMPORT_QML_PLUGIN(Zefo_FoundationPlugin)
Q_IMPORT_QML_PLUGIN(Zefo_CataloguePlugin)
Q_IMPORT_QML_PLUGIN(Zefo_PlaybackPlugin)

using gallery::findNamed;

int main(int argc, char** argv) {
    // Grabbing needs no GPU this way.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        qCritical("usage: controls_gallery <folder>");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // Declared before the engine, so it is destroyed after it and outlives the QML objects that
    // may use it.
    zefo::TrackListTestSetup setup;
    QQmlApplicationEngine engine;
    setup.qmlEngineAvailable(&engine);
    engine.load(QUrl::fromLocalFile(QStringLiteral(CONTROLS_GALLERY_SCENE)));
    auto* window = gallery::rootWindow(engine);
    if (!window)
        return 1;
    // Lets the scene run for 1.5 s before the grab, so that changes made just before the call have
    // time to reach the picture.
    const auto shoot = [&](const QString& name) {
        gallery::settle(1500);
        const QString path = out.filePath(QStringLiteral("controls-%1.png").arg(name));
        window->grabWindow().save(path);
        qInfo("%s", qPrintable(path));
    };
    shoot(QStringLiteral("wide"));

    // Row 1 hovered (its menu is made then) with its menu open.
    auto* list = window->property("trackList").value<QQuickItem*>();
    if (list) {
        // Mouse events take window coordinates, so the point inside the list is mapped to the
        // scene first.
        QTest::mouseMove(window, list->mapToScene(QPointF(300, 20)).toPoint());
        gallery::settle(300);
    }
    // Looked up only after the hover, since the item does not exist earlier; if it is not found,
    // the click is skipped and the shot is still taken.
    if (QQuickItem* menu = list ? findNamed(list, QStringLiteral("trackMenu")) : nullptr) {
        QTest::mouseClick(
            window, Qt::LeftButton, {},
            menu->mapToScene(QPointF(menu->width() / 2, menu->height() / 2)).toPoint());
    }
    shoot(QStringLiteral("menu"));

    window->setWidth(700);
    shoot(QStringLiteral("narrow"));
    return 0;
}
