/*
 * Exposes a tooltip's content, position and visibility as bindable properties, driven by the
 * events of one window. Data runs both ways: contentChanged announces new text and keys, and a
 * size written back to tipSize recomputes the placement. The window and items are held through
 * QPointer, since they can be destroyed while this object still refers to them.
 */
#pragma once

#include "TooltipPlacement.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace zefo {

// The one tooltip layer of a window: watches pointer, keys and focus on the window, finds
// the item whose `Tooltip.text` applies and says what to show where. TooltipLayer.qml draws.
class TooltipController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickWindow* window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(QQuickItem* ignoredItem MEMBER ignoredItem_ NOTIFY windowChanged)
    Q_PROPERTY(int delay READ delay WRITE setDelay NOTIFY delayChanged)
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(QString text READ text NOTIFY contentChanged)
    Q_PROPERTY(QStringList keys READ keys NOTIFY contentChanged)
    Q_PROPERTY(QRectF targetRect READ targetRect NOTIFY placementChanged)
    Q_PROPERTY(QSizeF tipSize READ tipSize WRITE setTipSize NOTIFY placementChanged)
    Q_PROPERTY(QPointF position READ position NOTIFY placementChanged)
    Q_PROPERTY(bool below READ below NOTIFY placementChanged)
    Q_PROPERTY(QQuickItem* target READ target NOTIFY contentChanged)
public:
    explicit TooltipController(QObject* parent = nullptr);
    ~TooltipController() override;

    QQuickWindow* window() const { return window_; }
    void setWindow(QQuickWindow* window);
    // The timer's interval is the only place where the delay is stored.
    int delay() const { return timer_.interval(); }
    void setDelay(int ms);
    bool shown() const { return shown_; }
    QString text() const { return text_; }
    QStringList keys() const { return keys_; }
    QRectF targetRect() const { return targetRect_; }
    QSizeF tipSize() const { return tipSize_; }
    void setTipSize(const QSizeF& size);
    QPointF position() const { return placement_.position; }
    bool below() const { return placement_.below; }
    // Still names the last target after hide(), and becomes null if that item is destroyed.
    QQuickItem* target() const { return shownTarget_; }

    // Does not end a running wait, so a pending tip can still appear afterwards; event handlers
    // that want both also clear pending_ and stop the timer.
    Q_INVOKABLE void hide();
    // The item whose tooltip applies at a point of the window: the deepest item there, then
    // its nearest ancestor-or-self with a tooltip text.
    QQuickItem* tooltipTargetAt(const QPointF& scenePos) const;

Q_SIGNALS:
    // Also the notify signal of ignoredItem, so it does not prove that the window changed.
    void windowChanged();
    void delayChanged();
    void shownChanged();
    void contentChanged();
    // Sent on every place() call, even when the resulting position is the same.
    void placementChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void hoverAt(const QPointF& scenePos);
    void focusChanged();
    void showFor(QQuickItem* target);
    void place();
    bool usable(QQuickItem* item) const;

    QPointer<QQuickWindow> window_;
    QPointer<QQuickItem> ignoredItem_;
    // The hovered item waiting for the delay to end, not yet shown.
    QPointer<QQuickItem> pending_;
    QPointer<QQuickItem> shownTarget_;
    QTimer timer_;
    bool shown_ = false;
    // True only while the shown tip came from keyboard focus.
    bool byKeyboard_ = false;
    // Set by key presses and reset by mouse, touch or tablet presses; mere mouse movement leaves
    // it alone.
    bool lastInputKeyboard_ = false;
    QString text_;
    QStringList keys_;
    QRectF targetRect_;
    QSizeF tipSize_;
    TooltipPlacement placement_{QPointF(-10000, -10000), false};
    QMetaObject::Connection focusConnection_;
};

} // namespace zefo
