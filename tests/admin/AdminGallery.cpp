// Grabs the administration console into PNGs over the running service:
//   admin_gallery <folder> → <folder>/admin-<view>-<language>.png
#include "AdminScene.h"

#include <QDir>
#include <QGuiApplication>

// Drives one scene through a fixed series of sign-ins, routes and window sizes, saving a picture
// at each stop. A non-admin comes first, then the admin, whose token the service requests need.
// Those requests run before the section loop so that their audit lines are there to be drawn. The
// stages share one window and one service, so language, size and route carry over from each stage
// to the next.
Q_IMPORT_QML_PLUGIN(Zefo_FoundationPlugin)
Q_IMPORT_QML_PLUGIN(Zefo_CataloguePlugin)

using namespace zefo;

int main(int argc, char** argv) {
    // The graphics API has to be chosen before the first Quick window exists; the software
    // renderer draws without a GPU.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        qCritical("usage: admin_gallery <folder>");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    AdminScene scene;
    if (!scene.ready())
        qFatal("the service did not start: %s", qPrintable(scene.service.lastError()));
    QQuickWindow* window = scene.load();
    if (!window)
        return 1;
    window->resize(1100, 1300);
    // Settles first so that loading and animations can finish; the name "users-ru" becomes
    // admin-users-ru.png.
    const auto grab = [&](const QString& name) {
        gallery::settle(1200);
        const QString path = out.filePath(QStringLiteral("admin-%1.png").arg(name));
        window->grabWindow().save(path);
        qInfo("%s", qPrintable(path));
    };

    scene.signInAs("listener");
    scene.open(QStringLiteral("/admin"));
    grab(QStringLiteral("no-access"));

    scene.signInAs("admin");
    const QString kenji = [&] {
        const auto items = scene.service.get("/admin/users?query=kenji", scene.token())
                               .object()
                               .value("items")
                               .toArray();
        return items.isEmpty() ? QString() : items.first()["id"].toString();
    }();
    // A few administrators' actions, so that the audit log has lines to show.
    scene.service.put("/admin/access", {{"mode", "approval"}}, scene.token());
    // Each second request undoes the one before it, so the grabs show open access and a plain
    // user.
    scene.service.put("/admin/access", {{"mode", "open"}}, scene.token());
    scene.service.put("/admin/users/" + kenji, {{"role", "admin"}}, scene.token());
    scene.service.put("/admin/users/" + kenji, {{"role", "user"}}, scene.token());
    for (const QString& language : {QStringLiteral("en"), QStringLiteral("ru")}) {
        scene.shellSetup.locale()->setLocale(language);
        for (const QString& section : adminSections()) {
            // Leaving the console between sections makes every grab start from a fresh entry.
            scene.open(QStringLiteral("/overview"));
            scene.open(QStringLiteral("/admin?section=") + section);
            grab(section + QLatin1Char('-') + language);
        }
        scene.open(QStringLiteral("/admin?section=users&user=") + kenji);
        grab(QStringLiteral("user-") + language);
    }
    scene.shellSetup.locale()->setLocale(QStringLiteral("en"));

    // The own page (no controls, no delete card) and a waiting user with Reject armed.
    scene.open(QStringLiteral("/admin?section=users&user=1"));
    grab(QStringLiteral("user-self"));
    // The address is put together as text, so the @ of the search is written %40.
    const QString pending = [&] {
        const auto items = scene.service.get("/admin/users?query=pending%40zefo", scene.token())
                               .object()
                               .value("items")
                               .toArray();
        return items.isEmpty() ? QString() : items.first()["id"].toString();
    }();
    scene.open(QStringLiteral("/admin?section=requests&user=") + pending);
    // Emits the button's signal directly, with no pointer involved. The picture is then taken
    // after a short settle instead of through grab, whose wait is twelve times longer.
    if (QQuickItem* reject = scene.find(QStringLiteral("rejectButton")))
        QMetaObject::invokeMethod(reject, "clicked");
    gallery::settle(100);
    const QString armedPath = out.filePath(QStringLiteral("admin-confirm-armed.png"));
    window->grabWindow().save(armedPath);
    qInfo("%s", qPrintable(armedPath));

    // Narrow: the overview's tiles and charts wrap.
    window->resize(700, 1500);
    scene.open(QStringLiteral("/overview"));
    scene.open(QStringLiteral("/admin?section=overview"));
    grab(QStringLiteral("overview-narrow"));
    return 0;
}
