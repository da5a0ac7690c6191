// Grabs screens of the whole client into PNGs, signed in to the running service:
//   app_gallery <folder> <width>x<height> <shot>...
// where a shot is <name>=<address>[|query=<text>][|filter=<n>][|signed-out]; each lands in
// <folder>/<name>.png once the screen has settled.
#include "ServiceFixture.h"
#include "WholeClientWindow.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Zefo_FoundationPlugin)
Q_IMPORT_QML_PLUGIN(Zefo_CataloguePlugin)
Q_IMPORT_QML_PLUGIN(Zefo_PlaybackPlugin)

using namespace zefo;

namespace {

struct Shot {
    QString name;
    QString address;
    std::optional<QString> query;
    std::optional<int> filter;
    bool signedOut = false;
};

Shot parseShot(const QString& text) {
    Shot shot;
    const QStringList parts = text.split('|');
    shot.name = parts.value(0).section('=', 0, 0);
    shot.address = parts.value(0).section('=', 1);
    for (const QString& part : parts.mid(1)) {
        if (part.startsWith("query="))
            shot.query = part.mid(6);
        else if (part.startsWith("filter="))
            shot.filter = part.mid(7).toInt();
        else if (part == "signed-out")
            shot.signedOut = true;
    }
    return shot;
}

} // namespace

int main(int argc, char** argv) {
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    if (argc < 4) {
        qCritical("usage: app_gallery <folder> <width>x<height> <name>=<address>[|query=…]…");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QStringList size = QString::fromLocal8Bit(argv[2]).split('x');
    ServiceFixture service;
    if (!service.start())
        qFatal("the service did not start: %s", qPrintable(service.lastError()));
    qputenv("ZEFO_SERVICE_ORIGIN", service.origin().toUtf8());

    WholeClientWindow scene(QSize(size.value(0).toInt(), size.value(1).toInt()));
    ClientApp& client = scene.client;
    QQuickWindow* window = scene.window;

    for (int i = 3; i < argc; ++i) {
        const Shot shot = parseShot(QString::fromLocal8Bit(argv[i]));
        const bool signedIn = scene.signedIn();
        if (shot.signedOut && signedIn) {
            client.session().logout();
            gallery::waitFor([&] { return !scene.signedIn(); });
        } else if (!shot.signedOut && !signedIn) {
            scene.signIn(service.demoPassword());
        }
        // Through the overview, so that the screen opens afresh.
        client.shell().history().route(QStringLiteral("/overview"));
        gallery::settle(200);
        client.shell().history().route(shot.address);
        gallery::settle(400);
        SearchObject& search = client.music().searchView();
        if (shot.filter)
            search.setFilter(SearchFilter::Value(*shot.filter));
        if (shot.query) {
            // Typed into the field, which has the focus on opening.
            for (const QChar c : *shot.query)
                QTest::keyClick(window, c.toLatin1());
            gallery::waitFor([&] { return !search.searching(); });
        }
        gallery::settle(1200); // covers and animations
        const QString file = out.filePath(shot.name + ".png");
        if (!window->grabWindow().save(file))
            qFatal("could not write %s", qPrintable(file));
        qInfo("%s", qPrintable(file));
    }
    return 0;
}
