// Grabs the player views into PNGs, over the running service:
//   player_views_gallery <folder>  → <folder>/player-{classic,pill,card,card_left,more-menu,
//       classic-queue,pill-menu,card-queue,compact,full-screen-lyrics,full-screen-lyrics-narrow,
//       full-screen}.png
#include "GalleryLoop.h"
#include "PlayerViewsTestSupport.h"
#include "lyrics/LyricsObject.h"
#include "nowplaying/PlayerViewsObject.h"

#include <QDir>
#include <QGuiApplication>
#include <QMetaEnum>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QQuickWindow>
#include <QTest>
#include <QUrl>

// Names the statically linked QML modules in the program, so that the linker keeps them and the
// scene's imports can find them.
Q_IMPORT_QML_PLUGIN(Zefo_FoundationPlugin)
Q_IMPORT_QML_PLUGIN(Zefo_CataloguePlugin)
Q_IMPORT_QML_PLUGIN(Zefo_PlaybackPlugin)

using gallery::findNamed;
using gallery::settle;
using gallery::waitFor;

namespace {

// Presses the middle of an item as a user would. A missing item only gives a warning, so the
// remaining pictures are still taken.
void click(QQuickWindow* window, QQuickItem* item) {
    if (!item) {
        qWarning("nothing to click");
        return;
    }
    // The window expects scene coordinates, while the item's size is in its own, hence the
    // mapping.
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
}

} // namespace

// Loads the scene, then walks one window through the views in a fixed sequence. Each block leaves
// its popovers closed for the next, so a new picture must tidy up after itself. Returns 2 without
// a folder and 1 if the scene gives no window.
int main(int argc, char** argv) {
    // Grabbing needs no GPU this way.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        qCritical("usage: player_views_gallery <folder>");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    zefo::PlayerViewsTestSetup setup;
    QQmlApplicationEngine engine;
    // Called by hand here; under Qt Quick Test the runner calls this hook. It comes before the
    // scene is loaded, so the scene finds the engine prepared.
    setup.qmlEngineAvailable(&engine);
    engine.load(QUrl::fromLocalFile(QStringLiteral(PLAYER_VIEWS_GALLERY_SCENE)));
    auto* window = gallery::rootWindow(engine);
    if (!window)
        return 1;
    auto* views = zefo::QmlSingleton<zefo::PlayerViewsObject>::get();
    auto* root = window->contentItem();
    // Lets the window settle before grabbing it, so the picture shows the state after the last
    // change and not the way there.
    const auto shoot = [&](const QString& name) {
        settle(900);
        const QString path = out.filePath(QStringLiteral("player-%1.png").arg(name));
        window->grabWindow().save(path);
        qInfo("%s", qPrintable(path));
    };

    setup.play(3, false);
    setup.setPosition(64);
    namespace Style = zefo::PlayerStyle;
    for (const Style::Value style : {Style::Classic, Style::Pill, Style::Card, Style::CardLeft}) {
        views->setStyle(style);
        shoot(zefo::playerStyleWord(style));
    }

    views->setStyle(Style::Classic);
    settle(300);
    click(window, findNamed(root, "moreButton"));
    shoot(QStringLiteral("more-menu"));
    // The queue replaces the menu once the menu has closed.
    click(window, findNamed(root, "queueButton"));
    shoot(QStringLiteral("classic-queue"));
    // A second press of the same button closes the queue before the style changes.
    click(window, findNamed(root, "queueButton"));

    views->setStyle(Style::Pill);
    settle(300);
    click(window, findNamed(root, "moreButton"));
    shoot(QStringLiteral("pill-menu"));
    click(window, findNamed(root, "moreButton"));

    views->setStyle(Style::Card);
    settle(300);
    click(window, findNamed(root, "queueButton"));
    shoot(QStringLiteral("card-queue"));
    click(window, findNamed(root, "queueButton"));

    // 600 is below both limits: under 800 the card style gives way to the classic bar, and up to
    // 620 that bar is compact.
    window->resize(600, 720);
    setup.setBuffering(true);
    shoot(QStringLiteral("compact"));
    setup.setBuffering(false);

    window->resize(1200, 720);
    views->setStyle(Style::Classic);
    views->showLyrics();
    auto* lyrics = zefo::QmlSingleton<zefo::LyricsObject>::get();
    // The lyrics arrive some time after the view opens. If synced ones do not come, the warning
    // says what is shown instead and the picture is taken anyway.
    if (!waitFor([&] { return lyrics->content() == zefo::LyricsContent::Synced; }))
        qWarning("the lyrics show %s",
                 QMetaEnum::fromType<zefo::LyricsContent::Value>().valueToKey(lyrics->content()));
    setup.setPosition(40);
    shoot(QStringLiteral("full-screen-lyrics"));
    window->resize(700, 720);
    shoot(QStringLiteral("full-screen-lyrics-narrow"));
    views->closeNowPlaying();
    // The lyrics have their own open state, which has to be cleared as well for the last picture
    // to show the full screen without them.
    setup.setLyricsOpen(false);
    window->resize(1200, 720);
    views->openNowPlaying();
    shoot(QStringLiteral("full-screen"));
    return 0;
}
