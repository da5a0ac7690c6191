#pragma once

// The whole client in a window of its own, as the desktop host shows it, for the screenshot
// gallery and the screens benchmark: built on a quiet host, drawn by the client's root view.
// ZEFO_SERVICE_ORIGIN must name the service before it is built.
#include "GalleryLoop.h"
#include "QuietHost.h"
#include "app/ClientApp.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>

class WholeClientWindow {
public:
    explicit WholeClientWindow(QSize size) {
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        client.attachEngine(engine);
        engine.loadData(R"(
import QtQuick
import QtQuick.Window
import Zefo.Foundation
Window {
    visible: true
    color: "#0c0c12"
    ClientRoot { anchors.fill: parent }
}
)");
        window = gallery::rootWindow(engine);
        if (!window)
            qFatal("the scene made no window");
        window->resize(size);
    }

    bool signedIn() { return client.session().state().token.has_value(); }
    // Signs in with the listener's e-mail (or another); stops the program when that fails.
    void signIn(const QString& password,
                const QString& email = QStringLiteral("listener@zefo.test")) {
        client.session().login(email, password);
        if (!gallery::waitFor([this] { return signedIn(); }))
            qFatal("sign-in failed");
    }

    QuietHost host;
    zefo::ClientApp client{host};
    QQmlApplicationEngine engine;
    QQuickWindow* window = nullptr;
};
