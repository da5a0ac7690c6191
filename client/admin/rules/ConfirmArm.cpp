#include "ConfirmArm.h"

namespace zefo {

ConfirmArm::ConfirmArm(QObject* parent)
    : QObject(parent) {
    timer_.setSingleShot(true);
    timer_.setInterval(3000);
    // A coarse timer may fire up to 5 % early: the button keeps its "Sure?" the full time.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { setArmed(false); });
}

void ConfirmArm::setArmMs(int ms) {
    if (ms == timer_.interval())
        return;
    timer_.setInterval(ms);
    emit armMsChanged();
}

bool ConfirmArm::press() {
    if (armed_) {
        disarm();
        return true;
    }
    setArmed(true);
    timer_.start();
    return false;
}

void ConfirmArm::disarm() {
    timer_.stop();
    setArmed(false);
}

void ConfirmArm::setArmed(bool armed) {
    if (armed == armed_)
        return;
    armed_ = armed;
    emit armedChanged();
}

} // namespace zefo
