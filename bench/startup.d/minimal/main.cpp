// The reference of bench/startup: the smallest Qt Quick program that opens a window of the
// same size and reports its first frame the same way the program does.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <cstdio>

int main(int argc, char** argv) {
    QElapsedTimer sinceStart;
    sinceStart.start();
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.load(QUrl(QStringLiteral("qrc:/Minimal/Main.qml")));
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
    if (!window)
        return 1;
    bool reported = false;
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
        if (std::exchange(reported, true))
            return;
        std::fprintf(stderr, "zefo.startup: first frame after %lld ms\n", sinceStart.elapsed());
    });
    return app.exec();
}
