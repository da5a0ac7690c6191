// Grabs screens of the whole client into PNGs, signed in to the running service:
//   app_gallery <folder> <width>x<height> <shot>...
// where a shot is <name>=<address>[|query=<text>][|filter=<n>][|signed-out][|as=<e-mail>]
// [|locale=<id>][|click=<object name>]…[|saving][|avatar=<image file>]; each lands in
// <folder>/<name>.png once the screen has settled. `as` signs in as another account (the listener
// by default), `locale` switches the language first, each `click` clicks the named item's centre in
// turn, and `saving` shows the profile photo's upload as running; `avatar` uploads a photo first.
#include "ServiceFixture.h"
#include "WholeClientWindow.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>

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
    QString account = QStringLiteral("listener@zefo.test");
    QString locale = QStringLiteral("en");
    QStringList clicks;
    bool saving = false;
    QString avatar;               // an image file to upload as the account's photo first
    std::optional<double> scroll; // the page scrolled this far down, in pixels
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
        else if (part.startsWith("as="))
            shot.account = part.mid(3);
        else if (part.startsWith("locale="))
            shot.locale = part.mid(7);
        else if (part.startsWith("click="))
            shot.clicks << part.mid(6);
        else if (part == "saving")
            shot.saving = true;
        else if (part.startsWith("avatar="))
            shot.avatar = part.mid(7);
        else if (part.startsWith("scroll="))
            shot.scroll = part.mid(7).toDouble();
    }
    return shot;
}

// Clicks the centre of the item named `name`, as a user would; false when there is none.
bool clickNamed(QQuickWindow* window, const QString& name) {
    QQuickItem* item = gallery::findNamed(window->contentItem(), name);
    if (!item || !item->isVisible())
        return false;
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
    return true;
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
        const bool otherAccount =
            signedIn && client.session().state().user &&
            client.session().state().user->value("email").toString() != shot.account;
        if ((shot.signedOut || otherAccount) && signedIn) {
            client.session().logout();
            gallery::waitFor([&] { return !scene.signedIn(); });
        }
        if (!shot.signedOut && !scene.signedIn())
            scene.signIn(service.demoPassword(), shot.account);
        client.locale().setLocale(shot.locale);
        if (!shot.avatar.isEmpty()) {
            client.profile().changeAvatar(*client.session().state().token, shot.avatar);
            gallery::waitFor([&] { return !client.profile().state().isSavingAvatar; });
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
        for (const QString& name : shot.clicks) {
            if (!clickNamed(window, name))
                qWarning("nothing named %s to click", qPrintable(name));
            gallery::settle(500);
        }
        if (shot.scroll) {
            // No further than the page's end, as a listener could scroll.
            if (QQuickItem* page = gallery::findNamed(window->contentItem(), "pageScroller"))
                page->setProperty(
                    "contentY", std::min(*shot.scroll, page->property("contentHeight").toDouble() -
                                                           page->height()));
            else
                qWarning("no page to scroll");
        }
        if (shot.saving)
            client.profile().update([](ProfileState& s) { s.isSavingAvatar = true; });
        gallery::settle(1200); // covers and animations
        const QString file = out.filePath(shot.name + ".png");
        if (!window->grabWindow().save(file))
            qFatal("could not write %s", qPrintable(file));
        qInfo("%s", qPrintable(file));
        client.profile().update([](ProfileState& s) { s.isSavingAvatar = false; });
    }
    return 0;
}
