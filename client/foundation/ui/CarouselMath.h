#pragma once

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace zefo {

// The rules of carousels (a horizontal track of items that snaps to their start edges) and
// of the tilting cover of release cards.
namespace carousel {

// How near two offsets may lie and still count as the same place.
constexpr double kSlack = 2;

// The greatest scroll offset: content width less the view's, at least 0.
double greatestOffset(double contentWidth, double viewWidth);
// 0, the left edge of every item (capped at the greatest offset) and the greatest offset,
// ascending, without duplicates.
QList<double> snapPoints(const QList<double>& itemLefts, double contentWidth, double viewWidth);
// Forward: the first point more than 2 px beyond `offset`, else the last point.
double forwardTarget(const QList<double>& points, double offset);
// Back: the last point more than 2 px before `offset`, else 0.
double backTarget(const QList<double>& points, double offset);
// Where a track that stopped at `offset` settles: the nearest point.
double nearestPoint(const QList<double>& points, double offset);
bool canScrollBack(double offset);
bool canScrollForward(double offset, double contentWidth, double viewWidth);

// The cover's tilt for a pointer at (x, y), each 0…1 from the left and the top: degrees about
// the vertical axis, (x − 0.5) × 8, and about the horizontal axis, (0.5 − y) × 8, with two
// decimals.
double tiltAboutVertical(double x);
double tiltAboutHorizontal(double y);

} // namespace carousel

// The same rules for QML: `CarouselMath.forwardTarget(...)`.
class CarouselMath : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE QList<double> snapPoints(const QList<double>& itemLefts, double contentWidth,
                                         double viewWidth) const {
        return carousel::snapPoints(itemLefts, contentWidth, viewWidth);
    }
    Q_INVOKABLE double forwardTarget(const QList<double>& points, double offset) const {
        return carousel::forwardTarget(points, offset);
    }
    Q_INVOKABLE double backTarget(const QList<double>& points, double offset) const {
        return carousel::backTarget(points, offset);
    }
    Q_INVOKABLE double nearestPoint(const QList<double>& points, double offset) const {
        return carousel::nearestPoint(points, offset);
    }
    Q_INVOKABLE bool canScrollBack(double offset) const { return carousel::canScrollBack(offset); }
    Q_INVOKABLE bool canScrollForward(double offset, double contentWidth, double viewWidth) const {
        return carousel::canScrollForward(offset, contentWidth, viewWidth);
    }
    Q_INVOKABLE double tiltAboutVertical(double x) const { return carousel::tiltAboutVertical(x); }
    Q_INVOKABLE double tiltAboutHorizontal(double y) const {
        return carousel::tiltAboutHorizontal(y);
    }
};

} // namespace zefo
