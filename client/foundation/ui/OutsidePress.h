#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace zefo {

// Tells when a pointer press lands outside `item` and everything drawn by its descendants,
// while `active`, and when Escape is pressed. It also tells of presses that land inside, and
// of Enter, Return or Space pressed while the focus is inside, before the control there acts
// on them. The events go on to wherever they were headed (Escape aside, see escapePressed).
class OutsidePress : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* item READ item WRITE setItem NOTIFY itemChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
public:
    using QObject::QObject;
    ~OutsidePress() override;

    QQuickItem* item() const { return item_; }
    void setItem(QQuickItem* item);
    bool active() const { return active_; }
    void setActive(bool active);

    // Whether a point of the scene falls on the item or on one of its visible descendants.
    static bool covers(const QQuickItem* item, const QPointF& scenePos);

Q_SIGNALS:
    void itemChanged();
    void activeChanged();
    void pressedOutside();
    // A pointer press on the item, or an activation key with the focus inside it.
    void pressedInside();
    // Escape pressed anywhere in the window while active; with a listener the key is taken.
    void escapePressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rewatch();
    QPointer<QQuickItem> item_;
    QPointer<QObject> watched_;
    bool active_ = false;
};

} // namespace zefo
