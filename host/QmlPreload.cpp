/*
 * Starts an asynchronous compile per file by keeping a component for each.
 */
#include "QmlPreload.h"

#include <QQmlComponent>

namespace zefo::host {

QmlPreload::QmlPreload(QQmlEngine& engine, const QList<QUrl>& files) {
    for (const QUrl& file : files)
        components_.push_back(
            std::make_unique<QQmlComponent>(&engine, file, QQmlComponent::Asynchronous));
}

// Defined here, where QQmlComponent is a complete type.
QmlPreload::~QmlPreload() = default;

} // namespace zefo::host
