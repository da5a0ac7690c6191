#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zefo {

// The outline of an open panel and its trigger drawn as one shape.
struct AttachedPanelGeometry {
    double triggerWidth = 0;
    double triggerHeight = 0;
    double radius = 12;                     // the trigger's corner radius
    double panelWidth = 0;                  // full width of the open panel
    double openHeight = 0;                  // current height of the panel below the trigger
    double panelRadius = 12;                // the panel's own corner radius
    QString align = QStringLiteral("left"); // "left", "right" or "center"
    bool up = false;                        // panel above the trigger
};

// Extra width shown beyond the trigger: it grows in step with the opening, from an open
// height of one trigger radius to two: extra × min(1, (height − radius) / radius).
double shownExtraWidth(double extra, double openHeight, double radius);

// The SVG path of the shape in the trigger's coordinates (the panel below it, or above it
// with `up`), coordinates rounded to hundredths. A panel narrower than the trigger is drawn
// as wide as the trigger.
QString attachedPanelPath(const AttachedPanelGeometry& g);

class AttachedPanelShape : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE QString path(double triggerWidth, double triggerHeight, double radius,
                             double panelWidth, double openHeight, double panelRadius,
                             const QString& align, bool up) const {
        return attachedPanelPath(
            {triggerWidth, triggerHeight, radius, panelWidth, openHeight, panelRadius, align, up});
    }
    Q_INVOKABLE double shownExtra(double extra, double openHeight, double radius) const {
        return shownExtraWidth(extra, openHeight, radius);
    }
};

} // namespace zefo
