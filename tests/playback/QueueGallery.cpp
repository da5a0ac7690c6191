// Grabs the queue panel into PNGs: queue_gallery <folder> →
//   <folder>/queue-panel.png  twelve tracks, the third current, repeat "all", row 5 hovered
//   <folder>/queue-drag.png   row 8 held and dragged up over row 3, tilted and raised
//   <folder>/queue-wave.png   the wave's list at its end while more tracks are fetched
#include "GalleryLoop.h"
#include "QueueTestSupport.h"

#include <QDir>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

Q_IMPORT_QML_PLUGIN(Zefo_FoundationPlugin)
Q_IMPORT_QML_PLUGIN(Zefo_PlaybackPlugin)

int main(int argc, char** argv) {
    // Grabbing needs no GPU this way.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        qCritical("usage: queue_gallery <folder>");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    zefo::QueueTestSetup setup;
    QQmlApplicationEngine engine;
    setup.qmlEngineAvailable(&engine);
    setup.play(12, 2, QStringLiteral("all"));
    engine.load(QUrl::fromLocalFile(QStringLiteral(QUEUE_GALLERY_SCENE)));
    auto* window = gallery::rootWindow(engine);
    auto* panel = window ? window->property("panel").value<QQuickItem*>() : nullptr;
    auto* list = panel ? panel->property("list").value<QQuickItem*>() : nullptr;
    if (!list)
        return 1;

    const auto shoot = [&](const QString& name) {
        const QString path = out.filePath(QStringLiteral("queue-%1.png").arg(name));
        window->grabWindow().save(path);
        qInfo("%s", qPrintable(path));
    };
    const double step = panel->property("drag").value<QObject*>()->property("rowStep").toDouble();
    const auto rowCentre = [&](int row, double dx = 0, double dy = 0) {
        return list->mapToScene(QPointF(140 + dx, row * step + 24 + dy)).toPoint();
    };
    gallery::settle(1500);
    QTest::mouseMove(window, rowCentre(4));
    gallery::settle(400);
    shoot(QStringLiteral("panel"));

    // Row 5 (t8) held, dragged up and to the right: the ghost leans and the rows make room.
    QTest::mousePress(window, Qt::LeftButton, {}, rowCentre(5));
    for (int i = 1; i <= 12; ++i) {
        QTest::mouseMove(window, rowCentre(5, 10.0 * i, -step * 2.6 * i / 12));
        gallery::settle(10);
    }
    gallery::settle(20);
    shoot(QStringLiteral("drag"));
    QTest::mouseRelease(window, Qt::LeftButton, {}, rowCentre(5, 120, -step * 2.6));
    gallery::settle(600);

    setup.play(12, 0, QStringLiteral("off"), true);
    setup.setWaveLoading(true);
    gallery::settle(300);
    list->setProperty("contentY", 100000);
    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    gallery::settle(800);
    shoot(QStringLiteral("wave"));
    return 0;
}
