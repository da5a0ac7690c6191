#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <vector>

namespace zefo {

// Keeps the children of `container` stacked in the order of their place, top to bottom (then
// left to right), which is the order Tab walks them. A view that reuses its delegates puts a
// reused one wherever it was made; without this, Tab would jump back to it.
class PositionTabOrder : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* container READ container WRITE setContainer NOTIFY containerChanged)
public:
    using QObject::QObject;

    QQuickItem* container() const { return container_; }
    void setContainer(QQuickItem* container);

    // Stacks the children in order now.
    void restack();

Q_SIGNALS:
    void containerChanged();

private:
    void rewatch();
    void schedule();

    QPointer<QQuickItem> container_;
    std::vector<QMetaObject::Connection> watches_;
    bool scheduled_ = false;
};

} // namespace zefo
