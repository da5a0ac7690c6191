#pragma once

#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace zefo {

// The two-press rule of a confirm button: the first press arms it, a second press while armed
// disarms it and lets the action run; left alone, an armed button disarms after `armMs`.
class ConfirmArm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool armed READ armed NOTIFY armedChanged)
    Q_PROPERTY(int armMs READ armMs WRITE setArmMs NOTIFY armMsChanged)
public:
    explicit ConfirmArm(QObject* parent = nullptr);

    bool armed() const { return armed_; }
    int armMs() const { return timer_.interval(); }
    void setArmMs(int ms);

    // True when this press confirms: the action should run now.
    Q_INVOKABLE bool press();
    Q_INVOKABLE void disarm();

Q_SIGNALS:
    void armedChanged();
    void armMsChanged();

private:
    void setArmed(bool armed);

    bool armed_ = false;
    QTimer timer_;
};

} // namespace zefo
