/*
 * Moves a number towards target_ by letting a Ticker feed elapsed time into advance(), which steps
 * the spring and stops the Ticker once it rests. A target changed in mid-motion keeps the present
 * value and velocity, so the movement continues without a break. jump() and instant mode stop the
 * Ticker and set the state directly.
 */
#include "SpringValue.h"

namespace zefo {

// Runs for as long as the spring moves, driven by the animation timer (vsync in Qt Quick).
class SpringValue::Ticker : public QAbstractAnimation {
public:
    explicit Ticker(SpringValue* owner)
        : QAbstractAnimation(owner)
        , owner_(owner) {}
    // A duration of -1 means no defined end, so the animation runs until stop() is called.
    int duration() const override { return -1; }

protected:
    void updateCurrentTime(int ms) override {
        // The argument is the total time since the start, so each step is the difference from the
        // previous call.
        const int elapsed = ms - last_;
        last_ = ms;
        if (elapsed > 0)
            owner_->advance(elapsed / 1000.0);
    }
    void updateState(State newState, State) override {
        // A restart counts from 0 again; a stale last_ would make the first differences negative
        // and hold the spring still.
        if (newState == Running)
            last_ = 0;
        emit owner_->runningChanged();
    }

private:
    SpringValue* owner_;
    int last_ = 0;
};

SpringValue::SpringValue(QObject* parent)
    : QObject(parent)
    , ticker_(new Ticker(this)) {}

bool SpringValue::running() const {
    return ticker_->state() == QAbstractAnimation::Running;
}

void SpringValue::setTarget(double target) {
    if (target_ == target)
        return;
    target_ = target;
    emit targetChanged();
    if (instant_) {
        jump(target);
        return;
    }
    if (!running() && !springAtRest(state_, target_))
        ticker_->start();
}

void SpringValue::setStiffness(double v) {
    params_.stiffness = v;
    emit paramsChanged();
}

void SpringValue::setDamping(double v) {
    params_.damping = v;
    emit paramsChanged();
}

void SpringValue::setMass(double v) {
    params_.mass = v;
    emit paramsChanged();
}

void SpringValue::setInstant(bool v) {
    if (instant_ == v)
        return;
    instant_ = v;
    emit paramsChanged();
    if (instant_)
        jump(target_);
}

void SpringValue::jump(double value) {
    ticker_->stop();
    const bool targetMoved = target_ != value;
    target_ = value;
    state_ = {value, 0};
    if (targetMoved)
        emit targetChanged();
    emit valueChanged();
}

void SpringValue::advance(double seconds) {
    state_ = stepSpring(state_, target_, params_, seconds);
    if (springAtRest(state_, target_)) {
        // Snaps away the remaining error of under 0.01, so the last valueChanged reports exactly
        // the target.
        state_ = {target_, 0};
        ticker_->stop();
    }
    emit valueChanged();
}

} // namespace zefo
