// Grabs the update banner's states and the project menu of a copy that cannot update itself
// into PNGs, over the shell's gallery scene (a signed-in administrator on /library):
//   update_gallery <folder> offered|downloading|indeterminate|error|package
#include "ShellTestSupport.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

// Drives the update flow into one named stage against the recording host, then saves the window as
// a PNG. The stage decides what the host answers, so its properties are set before check() asks.
// The waits between steps run the event loop, letting replies, bindings and animations arrive
// before the next step or the grab. Exit code 2 means missing arguments, 1 a scene, menu or file
// that failed.
Q_IMPORT_QML_PLUGIN(Zefo_FoundationPlugin)

using namespace zefo;

namespace {

// The item named `name` below `item` in the visual tree (views loaded by a Loader are not
// QObject children of the scene).
QQuickItem* findItem(QQuickItem* item, const QString& name) {
    // Depth first, starting with the item itself; the first match wins, and null means that no
    // item below has the name.
    if (item->objectName() == name)
        return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = findItem(child, name))
            return found;
    return nullptr;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        qCritical("usage: update_gallery <folder> offered|downloading|indeterminate|error|package");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString stage = QString::fromLocal8Bit(argv[2]);
    ShellTestSetup setup;
    QQmlApplicationEngine engine;
    setup.qmlEngineAvailable(&engine);
    engine.load(
        QUrl::fromLocalFile(QStringLiteral(ZEFO_SOURCE_DIR "/tests/shell/gallery/main.qml")));
    auto* window = engine.rootObjects().isEmpty()
                       ? nullptr
                       : qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
    // Null covers both a scene that failed to load and a root object that is not a window.
    if (!window)
        return 1;
    QTest::qWait(300);

    RecordingHost& host = setup.host();
    UpdateObject* update = QmlSingleton<UpdateObject>::get();
    if (stage == QLatin1String("package")) {
        // Any kind other than "per_user" makes the host answer that the copy cannot update itself.
        host.setProperty("installKind", QStringLiteral("package_manager"));
        update->check();
        QTest::qWait(200);
        QQuickItem* menu = findItem(window->contentItem(), QStringLiteral("projectMenu"));
        if (!menu)
            return 1;
        QMetaObject::invokeMethod(menu, "toggle");
    } else {
        // The host offers an update only while this version is not empty.
        host.setProperty("offeredVersion", QStringLiteral("0.3.0"));
        update->check();
        QTest::qWait(200);
        if (stage != QLatin1String("offered")) {
            update->install();
            // The install call has to be waiting on the host's signal by now; a finish sent
            // earlier would be lost.
            QTest::qWait(100);
            if (stage == QLatin1String("downloading")) {
                host.progress(QStringLiteral("Started"), 48'000'000);
                // 20.16 of 48 million bytes shows the download at 42 %.
                host.progress(QStringLiteral("Progress"), 20'160'000);
            } else if (stage == QLatin1String("indeterminate")) {
                // A negative length leaves the total out of the event, so no percentage can be
                // worked out.
                host.progress(QStringLiteral("Started"), -1);
                host.progress(QStringLiteral("Progress"), 65'536);
            } else {
                // A non-empty text ends the held installation as a failure with this message.
                host.finishInstall(QStringLiteral("The update was signed with another key"));
            }
        }
    }
    QTest::qWait(stage == QLatin1String("indeterminate") ? 700 : 600);
    const QString file = folder + QStringLiteral("/update-%1.png").arg(stage);
    // Saving does not create the folder; if it is missing, the program ends with 1.
    if (!window->grabWindow().save(file))
        return 1;
    qInfo("%s", qPrintable(file));
    return 0;
}
