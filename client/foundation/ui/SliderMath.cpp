/*
 * Turns pointer positions, key steps and playback times into slider fractions and their texts,
 * without keeping any state.
 */
#include "SliderMath.h"

#include "ui/TimeFormat.h"

#include <algorithm>
#include <cmath>

namespace zefo::slider {

namespace {

double clamp01(double value) {
    // NaN and both infinities become 0, so positive infinity does not end up as 1; std::clamp
    // alone would let NaN through.
    return std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.0;
}

} // namespace

double pointerFraction(double x, double width, bool snapEdges) {
    // The negated comparison also catches a NaN width, which width <= 0 would miss.
    if (!(width > 0))
        return 0;
    const double fraction = clamp01(x / width);
    if (snapEdges && fraction < 0.03)
        return 0;
    if (snapEdges && fraction > 0.97)
        return 1;
    return fraction;
}

double stepped(double value, double step, int direction) {
    return clamp01(clamp01(value) + (direction < 0 ? -step : step));
}

int percent(double value) {
    return int(std::lround(clamp01(value) * 100));
}

double seekValue(double positionSeconds, double durationSeconds) {
    return durationSeconds > 0 ? clamp01(positionSeconds / durationSeconds) : 0;
}

double seekStep(double durationSeconds) {
    // Five seconds as a fraction of the track: 0.025 for 200 s. Below 5 s it exceeds 1, and
    // stepped() clamps the outcome.
    return durationSeconds > 0 ? 5 / durationSeconds : 0.05;
}

QString seekValueText(double positionSeconds, double durationSeconds) {
    return formatTime(positionSeconds) + QStringLiteral(" / ") + formatTime(durationSeconds);
}

double volumeValue(double volume, bool muted) {
    return muted ? 0 : clamp01(volume);
}

QString volumeValueText(double value) {
    return QString::number(percent(value)) + QLatin1Char('%');
}

} // namespace zefo::slider
