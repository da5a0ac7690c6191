#pragma once

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace zefo {

// The geometry rules of the segmented bar, kept apart from its drawing.
namespace segmented {

// A press becomes a drag once the pointer has moved this far horizontally.
inline constexpr double dragThreshold = 8.0;

// The item whose centre is nearest to x; on a tie the earlier item wins; −1 for no items.
int nearestIndex(const QList<double>& centres, double x);
bool isDrag(double startX, double x);
// The lens's left edge kept between the inset and the bar width minus inset minus lens width.
double clampLensLeft(double left, double inset, double barWidth, double lensWidth);
// Horizontal stretch for a lens moving at `velocity` px/s: 1 at rest, 1.14 at ±2400 px/s.
double stretchFactor(double velocity);
// The vertical scale that goes with a horizontal stretch f: 1 − (f − 1) × 0.5.
double verticalScale(double factor);

} // namespace segmented

// The same rules for the QML segmented bar.
class SegmentedMath : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double dragThreshold READ dragThreshold CONSTANT)
public:
    using QObject::QObject;
    double dragThreshold() const { return segmented::dragThreshold; }
    Q_INVOKABLE int nearestIndex(const QList<double>& centres, double x) const {
        return segmented::nearestIndex(centres, x);
    }
    Q_INVOKABLE bool isDrag(double startX, double x) const { return segmented::isDrag(startX, x); }
    Q_INVOKABLE double clampLensLeft(double left, double inset, double barWidth,
                                     double lensWidth) const {
        return segmented::clampLensLeft(left, inset, barWidth, lensWidth);
    }
    Q_INVOKABLE double stretchFactor(double velocity) const {
        return segmented::stretchFactor(velocity);
    }
    Q_INVOKABLE double verticalScale(double factor) const {
        return segmented::verticalScale(factor);
    }
};

} // namespace zefo
