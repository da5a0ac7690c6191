/*
 * Works out where a horizontal track may rest and which resting point a step or a stop leads to.
 * snapPoints builds the ascending list that forwardTarget and backTarget scan from opposite ends,
 * so both rely on its order. The tilt functions are independent of the track.
 */
#include "CarouselMath.h"

#include <algorithm>
#include <cmath>

namespace zefo::carousel {

namespace {

double twoDecimals(double value) {
    const double rounded = std::round(value * 100) / 100;
    return rounded == 0 ? 0 : rounded; // never "-0"
}

} // namespace

double greatestOffset(double contentWidth, double viewWidth) {
    return std::max(0.0, contentWidth - viewWidth);
}

QList<double> snapPoints(const QList<double>& itemLefts, double contentWidth, double viewWidth) {
    const double greatest = greatestOffset(contentWidth, viewWidth);
    // Items at 0, 100, 200 and 300 in content 400 wide and a view of 250 give 0, 100 and 150.
    QList<double> points{0, greatest};
    for (const double left : itemLefts)
        points << std::clamp(left, 0.0, greatest);
    std::sort(points.begin(), points.end());
    // unique drops only equal neighbours, so the sort has to come first.
    points.erase(std::unique(points.begin(), points.end()), points.end());
    return points;
}

double forwardTarget(const QList<double>& points, double offset) {
    for (const double point : points) {
        // At offset 99 with points 0, 100 and 150, the slack skips 100 and the step goes to 150.
        if (point > offset + kSlack)
            return point;
    }
    return points.isEmpty() ? 0 : points.last();
}

double backTarget(const QList<double>& points, double offset) {
    for (auto it = points.crbegin(); it != points.crend(); ++it) {
        if (*it < offset - kSlack)
            return *it;
    }
    return 0;
}

double nearestPoint(const QList<double>& points, double offset) {
    double nearest = 0;
    double distance = INFINITY;
    for (const double point : points) {
        // The strict comparison gives a tie to the earlier point in the list.
        if (std::abs(point - offset) < distance) {
            distance = std::abs(point - offset);
            nearest = point;
        }
    }
    return nearest;
}

bool canScrollBack(double offset) {
    return offset > kSlack;
}

bool canScrollForward(double offset, double contentWidth, double viewWidth) {
    return offset < greatestOffset(contentWidth, viewWidth) - kSlack;
}

double tiltAboutVertical(double x) {
    return twoDecimals((x - 0.5) * 8);
}

double tiltAboutHorizontal(double y) {
    return twoDecimals((0.5 - y) * 8);
}

} // namespace zefo::carousel
