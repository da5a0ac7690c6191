// Grabs the lyrics panel in each of its states into PNGs, over the running service:
//   lyrics_gallery <folder>   → <folder>/lyrics-{loading,synced,plain,missing,instrumental}.png
#include "GalleryLoop.h"
#include "LyricsTestSupport.h"

#include <QDir>
#include <QGuiApplication>
#include <QMetaEnum>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QQuickWindow>
#include <QUrl>

Q_IMPORT_QML_PLUGIN(Zefo_FoundationPlugin)
Q_IMPORT_QML_PLUGIN(Zefo_PlaybackPlugin)

using gallery::settle;
using gallery::waitFor;

int main(int argc, char** argv) {
    // Grabbing needs no GPU this way.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    // Comes after the graphics API choice, which must be made before the first window exists.
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        qCritical("usage: lyrics_gallery <folder>");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // Outlives the engine, being destroyed after it, and is handed the engine before the scene
    // loads so that its preparations are in place by then.
    zefo::LyricsTestSetup setup;
    QQmlApplicationEngine engine;
    setup.qmlEngineAvailable(&engine);
    engine.load(QUrl::fromLocalFile(QStringLiteral(LYRICS_GALLERY_SCENE)));
    auto* window = gallery::rootWindow(engine);
    if (!window)
        return 1;
    auto* lyrics = zefo::QmlSingleton<zefo::LyricsObject>::get();
    namespace Content = zefo::LyricsContent;
    // Waits up to 10 s, the default of waitFor, for the panel to reach the wanted state. A timeout
    // only logs the state actually shown; the picture is saved under the requested name all the
    // same.
    const auto shoot = [&](const QString& name, Content::Value content) {
        if (!waitFor([&] { return lyrics->content() == content; }))
            qWarning("%s: the panel shows %s", qPrintable(name),
                     QMetaEnum::fromType<Content::Value>().valueToKey(lyrics->content()));
        // The content value can change before the panel has finished drawing it, so the scene runs
        // a little longer.
        settle(1200);
        const QString path = out.filePath(QStringLiteral("lyrics-%1.png").arg(name));
        window->grabWindow().save(path);
        qInfo("%s", qPrintable(path));
    };

    // Has to be the first shot, because the play() calls below move the panel on to other states.
    shoot(QStringLiteral("loading"), Content::Loading); // nothing asked yet
    setup.play(QStringLiteral("t0002"), QStringLiteral("Harbour Lights"),
               QStringLiteral("Lantern Hall"));
    // The position is set once the synced lyrics are in, not while they load; shoot() would wait
    // for the same state, but only after the position was set.
    waitFor([&] { return lyrics->content() == Content::Synced; });
    setup.setPosition(setup.lineTime(11));
    shoot(QStringLiteral("synced"), Content::Synced);
    setup.play(QStringLiteral("t0003"), QStringLiteral("Slow Satellites"),
               QStringLiteral("Lantern Hall"));
    // Each shot waits for a different state from the one before, so what is left of the previous
    // song cannot end the wait early.
    shoot(QStringLiteral("plain"), Content::Plain);
    setup.play(QStringLiteral("t0004"), QStringLiteral("Static Bloom"),
               QStringLiteral("Lantern Hall"));
    shoot(QStringLiteral("missing"), Content::Missing);
    setup.play(QStringLiteral("t0030"), QStringLiteral("Rainy Desk"),
               QStringLiteral("Paper Moons"));
    shoot(QStringLiteral("instrumental"), Content::Instrumental);
    return 0;
}
