// Shows one QML scene of the shell or the primitives in a window, for screenshots:
//   shell_gallery tests/shell/gallery/main.qml
#include "ShellTestSupport.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QUrl>

Q_IMPORT_QML_PLUGIN(Zefo_FoundationPlugin)

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        qCritical("usage: shell_gallery <scene.qml>");
        return 2;
    }
    zefo::ShellTestSetup setup;
    QQmlApplicationEngine engine;
    setup.qmlEngineAvailable(&engine);
    engine.load(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])));
    if (engine.rootObjects().isEmpty())
        return 1;
    return QGuiApplication::exec();
}
