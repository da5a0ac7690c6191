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
// Each restack makes the scene re-sort the container's nodes, which a list scrolling by pays
// in every frame; so the order is kept only while Tab can lead into the container: while the
// keyboard focus is in it or on a neighbour of it in the Tab chain. It is put right at once
// when the focus comes there.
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
    void rewatchWindow();
    void followFocus();
    bool focusNear() const;
    void rewatch();
    void unwatch();
    void schedule();

    QPointer<QQuickItem> container_;
    QMetaObject::Connection windowWatch_;
    QMetaObject::Connection focusWatch_;
    std::vector<QMetaObject::Connection> watches_;
    bool following_ = false;
    bool scheduled_ = false;
};

} // namespace zefo
