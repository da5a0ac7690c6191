#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zefo {

// The rules of the sliders (values from 0 to 1), and the values of the seek and volume ones.
namespace slider {

// The pointer's horizontal fraction of the track, clamped to 0…1; with edge snapping below
// 0.03 becomes 0 and above 0.97 becomes 1. A track without width gives 0.
double pointerFraction(double x, double width, bool snapEdges);
// One key step: `direction` −1 lowers, +1 raises; the result stays within 0…1.
double stepped(double value, double step, int direction);
// What assistive technology reads as the current value: value × 100, rounded.
int percent(double value);

// Seek sliders: position / duration (0 without a duration), a step of 5 seconds (0.05 without
// a duration), and "elapsed / duration" as the value text.
double seekValue(double positionSeconds, double durationSeconds);
double seekStep(double durationSeconds);
QString seekValueText(double positionSeconds, double durationSeconds);
// Volume sliders: 0 when muted else the volume, and "NN%" as the value text.
double volumeValue(double volume, bool muted);
QString volumeValueText(double value);

} // namespace slider

// The same rules for the QML sliders: `SliderMath.pointerFraction(...)`.
class SliderMath : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE double pointerFraction(double x, double width, bool snapEdges) const {
        return slider::pointerFraction(x, width, snapEdges);
    }
    Q_INVOKABLE double stepped(double value, double step, int direction) const {
        return slider::stepped(value, step, direction);
    }
    Q_INVOKABLE int percent(double value) const { return slider::percent(value); }
    Q_INVOKABLE double seekValue(double position, double duration) const {
        return slider::seekValue(position, duration);
    }
    Q_INVOKABLE double seekStep(double duration) const { return slider::seekStep(duration); }
    Q_INVOKABLE QString seekValueText(double position, double duration) const {
        return slider::seekValueText(position, duration);
    }
    Q_INVOKABLE double volumeValue(double volume, bool muted) const {
        return slider::volumeValue(volume, muted);
    }
    Q_INVOKABLE QString volumeValueText(double value) const {
        return slider::volumeValueText(value);
    }
};

} // namespace zefo
