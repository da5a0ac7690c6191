// The reference of bench/ui: the smallest Qt Quick list of 10,000 two-line rows, scrolled the
// same way as the program's track list.
//   minimal_list <step in pixels> <settle ms>
#include "ScrollDriver.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <cstdlib>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 3)
        qFatal("usage: minimal_list <step> <settle ms>");
    QQmlApplicationEngine engine;
    engine.load(QUrl(QStringLiteral("qrc:/MinimalList/Main.qml")));
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
    auto* list = window ? window->findChild<QQuickItem*>(QStringLiteral("list")) : nullptr;
    if (!list)
        return 1;
    auto* driver = new scrollbench::ScrollDriver(window, list, std::atof(argv[1]));
    driver->start(std::atoi(argv[2]));
    return app.exec();
}
