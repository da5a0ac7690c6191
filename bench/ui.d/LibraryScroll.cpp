// The liked tab of bench/ui: the whole client signed in with the large library, on the
// library screen, its page scrolled through the 10,000+ liked rows by the shared scroll
// driver (the page scrolls as a whole; the list builds only the rows in view). Prints the
// client's memory at rest first ("rest <MiB>").
//   zefo_library_scroll_bench <password> <step in pixels> <settle ms>
// The service origin comes from ZEFO_SERVICE_ORIGIN, as for the client.
#include "FirstFrame.h"
#include "ProcessGauges.h"
#include "ScrollDriver.h"
#include "WholeClientWindow.h"
#include "audio/AllocatorPolicy.h"

#include <QGuiApplication>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>
#include <clocale>
#include <cstdlib>

Q_IMPORT_QML_PLUGIN(Zefo_FoundationPlugin)
Q_IMPORT_QML_PLUGIN(Zefo_CataloguePlugin)
Q_IMPORT_QML_PLUGIN(Zefo_PlaybackPlugin)

using namespace screensbench;

int main(int argc, char** argv) {
    zefo::limitHeapArenas(); // as the program does
    QGuiApplication app(argc, argv);
    // Number parsing in the audio engine expects the C locale.
    std::setlocale(LC_NUMERIC, "C");
    if (argc < 4)
        qFatal("usage: zefo_library_scroll_bench <password> <step> <settle ms>");
    WholeClientWindow scene(QSize(1200, 800));
    scene.signIn(QString::fromLocal8Bit(argv[1]));
    scene.client.shell().history().route(QStringLiteral("/library"));
    QQuickItem* root = scene.window->contentItem();
    const auto likedRows = [&] {
        QQuickItem* named = findItem(root, [](QQuickItem* item) {
            return item->objectName() == QLatin1String("likedRows") && item->isVisible();
        });
        return showsFirstRow(named) && named->property("count").toInt() > 10000;
    };
    if (!gallery::waitFor(likedRows, 60000))
        qFatal("the liked rows did not show");
    QQuickItem* page = findItem(
        root, [](QQuickItem* item) { return item->objectName() == QLatin1String("pageScroller"); });
    if (!page)
        qFatal("no page scroller");
    auto* driver = new scrollbench::ScrollDriver(scene.window, page, std::atof(argv[2]));
    // The client at rest on the liked tab, before the first scrolled frame: what the scroll's
    // own memory is measured against.
    QTimer::singleShot(std::atoi(argv[3]), driver, [driver] {
        std::printf("rest %.1f\n", benchgauges::pssMiB());
        std::fflush(stdout);
        driver->start(0);
    });
    return app.exec();
}
