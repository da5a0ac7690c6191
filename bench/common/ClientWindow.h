#pragma once

// The whole client in a window of its own, as the benchmarks drive it: the client's objects
// over a host that answers nothing, the given root scene loaded, the window sized as a
// listener's and attached to the client.
#include "QuietHost.h"
#include "app/ClientApp.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>

namespace benchclient {

class ClientWindow {
public:
    explicit ClientWindow(const char* scene)
        : client_(host_) {
        engine_.addImportPath(QStringLiteral("qrc:/qt/qml"));
        client_.attachEngine(engine_);
        engine_.loadData(scene);
        window_ = qobject_cast<QQuickWindow*>(engine_.rootObjects().value(0));
        if (!window_)
            qFatal("the scene made no window");
        window_->resize(1280, 800);
        client_.attachWindow(*window_);
    }

    zefo::ClientApp& client() { return client_; }
    QQuickWindow* window() const { return window_; }

private:
    QuietHost host_;
    zefo::ClientApp client_;
    QQmlApplicationEngine engine_;
    QQuickWindow* window_ = nullptr;
};

} // namespace benchclient
