#pragma once

#include <QList>
#include <QUrl>
#include <memory>
#include <vector>

class QQmlComponent;
class QQmlEngine;

namespace zefo::host {

// Starts compiling QML files on the engine's loader thread, so that the rest of start-up (the
// credential read, fonts, stores) runs while they compile and the window's load later finds
// them ready. Creates nothing; the compiled types stay cached while this object lives.
class QmlPreload {
public:
    QmlPreload(QQmlEngine& engine, const QList<QUrl>& files);
    ~QmlPreload();

    QmlPreload(const QmlPreload&) = delete;
    QmlPreload& operator=(const QmlPreload&) = delete;

private:
    std::vector<std::unique_ptr<QQmlComponent>> components_;
};

} // namespace zefo::host
