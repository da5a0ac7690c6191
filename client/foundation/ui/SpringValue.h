#pragma once

#include "Spring.h"

#include <QAbstractAnimation>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace zefo {

// A number that follows `target` like a spring, ticking with Qt Quick's animation clock.
//   SpringValue { id: x; target: lens.goal; stiffness: 420; damping: 32 }
// `jump(v)` places it without motion; `instant` (reduced motion) makes every change a jump.
class SpringValue : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double target READ target WRITE setTarget NOTIFY targetChanged)
    Q_PROPERTY(double value READ value NOTIFY valueChanged)
    Q_PROPERTY(double velocity READ velocity NOTIFY valueChanged)
    Q_PROPERTY(double stiffness READ stiffness WRITE setStiffness NOTIFY paramsChanged)
    Q_PROPERTY(double damping READ damping WRITE setDamping NOTIFY paramsChanged)
    Q_PROPERTY(double mass READ mass WRITE setMass NOTIFY paramsChanged)
    Q_PROPERTY(bool instant READ instant WRITE setInstant NOTIFY paramsChanged)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
public:
    explicit SpringValue(QObject* parent = nullptr);

    double target() const { return target_; }
    void setTarget(double target);
    double value() const { return state_.value; }
    double velocity() const { return state_.velocity; }
    double stiffness() const { return params_.stiffness; }
    void setStiffness(double v);
    double damping() const { return params_.damping; }
    void setDamping(double v);
    double mass() const { return params_.mass; }
    void setMass(double v);
    bool instant() const { return instant_; }
    void setInstant(bool v);
    bool running() const;

    // Sets target and value at once, at rest.
    Q_INVOKABLE void jump(double value);
    // Advances by `seconds` (the animation clock calls this; tests may too).
    void advance(double seconds);

Q_SIGNALS:
    void targetChanged();
    void valueChanged();
    void paramsChanged();
    void runningChanged();

private:
    class Ticker;
    SpringParams params_;
    SpringState state_;
    double target_ = 0;
    bool instant_ = false;
    Ticker* ticker_;
};

} // namespace zefo
